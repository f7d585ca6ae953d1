#pragma once
// The frame around every page but the login page: connectivity banner, sidebar menu filtered by the
// operator's keys and role, top bar with the page title and the open-desk chip, operator footer.
#include "models/operateur.h"
#include "providers/container.h"
#include "ui/controls/icons.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <variant>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veltra {

struct NavItem {
    QString label;
    IconId icon;
    QString route;
    std::optional<QString> ability;
};
struct NavGroup {
    QString label;
    IconId icon;
    QList<NavItem> children;
};
using NavEntry = std::variant<NavItem, NavGroup>;

// The menu in display order: 7 top entries, 19 leaves.
const QList<NavEntry>& menuTable();
// The entries shown for these keys and operator (groups keep their granted children; empty groups go).
QList<NavEntry> filteredMenu(const QStringList& abilities, const std::optional<Operateur>& operateur);

// Strip across the window: "En ligne", "Hors ligne" (also before the first state and on failure)
// or "Synchronisation...".
class ConnectivityBanner : public QWidget {
    Q_OBJECT
public:
    explicit ConnectivityBanner(Container& container, QWidget* parent = nullptr);
    QString text() const;

private:
    void _render();
    Container& _container;
    QLabel* _icon;
    QLabel* _label;
};

class SidebarGroupItem;

class AppScaffold : public QWidget {
    Q_OBJECT
public:
    explicit AppScaffold(Container& container, QWidget* parent = nullptr);
    ~AppScaffold() override;

    // Shows `page` (the frame takes it) for the location's path.
    void setPage(QWidget* page, const QString& matchedLocation);
    QWidget* page() const { return _page; }
    QString title() const;

    // The label of the first menu entry (shown or not) whose route is the location; else "".
    static QString titleFor(const QString& matchedLocation);
    // First and last name joined by a space, else the login.
    static QString _operateurDisplayName(const Operateur& operateur);

    bool hasAbility(const QString& key) const;

private:
    void _buildMenu();
    void _render();
    void _navigate(const QString& route);
    QCoro::Task<> _confirmLogout();

    Container& _container;
    QString _location;
    QPointer<QWidget> _page;
    QVBoxLayout* _contentLayout;
    QVBoxLayout* _menuLayout;
    QWidget* _menu;
    QList<QPointer<QWidget>> _menuWidgets;
    QWidget* _footer;
    QLabel* _footerName;
    QLabel* _footerDesk;
    QPushButton* _logout;
    QLabel* _title;
    QPushButton* _deskChip;
    QWidget* _operatorBox;
    QLabel* _operatorName;
    bool _loggingOut = false;
};

}  // namespace veltra
