/*
 * Passes each call to the FormSubmission and then emits busyChanged, even when begin() refuses, so
 * bindings reread busy.
 */
#include "restaurant/views/common/RestaurantSubmission.h"

bool RestaurantSubmission::begin()
{
    const bool granted = m_submission.begin();
    Q_EMIT busyChanged();
    return granted;
}

void RestaurantSubmission::end(bool accepted)
{
    m_submission.end(accepted);
    Q_EMIT busyChanged();
}

void RestaurantSubmission::restart()
{
    m_submission.restart();
    Q_EMIT busyChanged();
}
