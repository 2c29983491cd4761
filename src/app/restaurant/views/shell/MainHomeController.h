#pragma once
// The desktop shell's own observable state: whether the sidebar is collapsed.
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class MainHomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isSidebarCollapsed READ isSidebarCollapsed NOTIFY isSidebarCollapsedChanged)
    Q_PROPERTY(int sidebarWidth READ sidebarWidth NOTIFY isSidebarCollapsedChanged)

public:
    static constexpr int collapsedWidth = 76;
    static constexpr int expandedWidth = 238;

    // No default constructor: QML takes the run's instance through create().
    explicit MainHomeController(QObject *parent);

    // The instance registered in the dependency container (registered when missing); QML's
    // singleton is this instance.
    static MainHomeController *instance();
    static MainHomeController *create(class QQmlEngine *, class QJSEngine *);

    bool isSidebarCollapsed() const { return m_collapsed; }
    int sidebarWidth() const { return m_collapsed ? collapsedWidth : expandedWidth; }

    Q_INVOKABLE void toggleSidebar();

Q_SIGNALS:
    void isSidebarCollapsedChanged();

private:
    bool m_collapsed = true;  // every run starts collapsed; nothing is saved
};
