// Navigation: the main tab and the module screen under the directory tab.
#include "restaurant/controllers/session/SessionDomain.h"

void SessionDomain::resetToDashboard()
{
    setSelectedTabIndex(0);
    setActiveSubViewId(std::nullopt);
}

void SessionDomain::openMenuSubView(int id)
{
    setSelectedTabIndex(4);
    setActiveSubViewId(id);
    if (m_hooks.moduleOpened)
        m_hooks.moduleOpened(id);
}

void SessionDomain::closeMenuSubView()
{
    setActiveSubViewId(std::nullopt);
    setSelectedTabIndex(4);
}
