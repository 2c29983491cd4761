#pragma once
// A dialog's or a sheet's one submission per opening, for the dialogs whose tap is answered in
// QML (a confirmation): begin() is true once until restart() (the dialog opened anew), and busy
// holds from then. The rule is the writes' own (controllers/common/WriteGate.h).
#include "restaurant/controllers/common/WriteGate.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class RestaurantSubmission : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit RestaurantSubmission(QObject *parent = nullptr) : QObject(parent) {}

    // False while this opening's submission runs or after it was accepted: send nothing.
    Q_INVOKABLE bool begin();
    // A refusal lets the dialog send again.
    Q_INVOKABLE void end(bool accepted);
    Q_INVOKABLE void restart();
    bool busy() const { return m_submission.busy(); }

Q_SIGNALS:
    void busyChanged();

private:
    quenmora::controller::FormSubmission m_submission;
};
