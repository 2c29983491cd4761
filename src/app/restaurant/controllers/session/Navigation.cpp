// Navigation: the main tab and the module screen under the directory tab.
#include "restaurant/controllers/session/SessionPart.h"

void SessionPart::resetToDashboard()
{
    setSelectedTabIndex(0);
    setActiveSubViewId(std::nullopt);
}

void SessionPart::openMenuSubView(int id)
{
    setSelectedTabIndex(4);
    setActiveSubViewId(id);
    if (m_hooks.moduleOpened)
        m_hooks.moduleOpened(id);
}

void SessionPart::closeMenuSubView()
{
    setActiveSubViewId(std::nullopt);
    setSelectedTabIndex(4);
}
