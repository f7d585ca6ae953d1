/*
 * Draws the application's frame: a connectivity banner, a sidebar menu filtered by the operator's
 * abilities, a top bar and the area holding the current page. A static table describes the menu;
 * _buildMenu turns its granted entries into buttons and groups, and _render marks the one matching
 * _location and fills the labels. Clicks go to the router, and the selection moves only once
 * setPage brings a new location. A change of operator or abilities rebuilds the menu, and _render
 * must follow because new entries start unselected. An application-wide event filter handles Tab
 * and the menu keys.
 */
#include "ui/app_scaffold.h"

#include "network/api_client.h"
#include "providers/session_providers.h"
#include "repositories/auth_repository.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/system_dialogs.h"
#include "ui/router/router.h"
#include "providers/desktop_providers.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/keyboard_focus.h"
#include "ui/theme/style_properties.h"
#include "utils/permissions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QEasingCurve>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace veltra {

// Source of both the menu and the page titles. An entry whose ability is nullopt is shown to
// everyone. Routes are compared as whole strings with the matched location, so a route changed
// here must also be the one handed to setPage.
const QList<NavEntry>& menuTable() {
    static const QList<NavEntry> table{
        NavItem{"Tableau de bord", IconId::dashboard, "/", std::nullopt},
        NavItem{"Guichet", IconId::pointOfSale, "/guichet", "guichets:view"},
        NavGroup{"Clients",
                 IconId::people,
                 {
                     {"Clients individuels", IconId::person, "/clients", "clients:view"},
                     {"Entreprises", IconId::building, "/entreprises", "clients:view"},
                     {"Comptes", IconId::wallet, "/comptes", "comptes:view"},
                 }},
        NavGroup{"Opérations",
                 IconId::swap,
                 {
                     {"Dépôt", IconId::arrowDown, "/transactions/depot", "transactions:deposit"},
                     {"Retrait", IconId::arrowUp, "/transactions/retrait", "transactions:withdraw"},
                     {"Journal", IconId::book, "/transactions/journal", std::nullopt},
                     {"Virements", IconId::transfer, "/virements", "virements:view"},
                     {"Chèques", IconId::receipt, "/chequiers", "cheques:view"},
                     {"Encaisser un chèque", IconId::payments, "/cheques/encaisser", "cheques:create"},
                 }},
        NavGroup{"Financements",
                 IconId::creditScore,
                 {
                     {"Produits de financement", IconId::books, "/credits", "credits:view"},
                     {"Demande de financement", IconId::requestPage, "/demandes-credit", "credits:view"},
                     {"Simulation", IconId::calculator, "/credits/simulation", "credits:view"},
                 }},
        NavGroup{"Finance",
                 IconId::bank,
                 {
                     {"Trésorerie", IconId::savings, "/coffre", "coffre:view"},
                     {"Rapports", IconId::chart, "/rapports", "reports:view"},
                 }},
        NavGroup{"Administration",
                 IconId::adminPanel,
                 {
                     {"Opérateurs", IconId::manageAccounts, "/admin/operateurs", "admin:operateurs"},
                     {"Rôles & Permissions", IconId::shield, "/admin/groupes", "admin:groupes"},
                     {"Synchronisation", IconId::sync, "/sync", std::nullopt},
                 }},
    };
    return table;
}

// Keeps the table's order and drops a group once none of its children is granted. With every
// ability refused, what remains is "Tableau de bord", "Opérations" holding only "Journal", and
// "Administration" holding only "Synchronisation".
QList<NavEntry> filteredMenu(const QStringList& abilities, const std::optional<Operateur>& operateur) {
    auto granted = [&](const NavItem& item) { return !item.ability || menuHasAbility(*item.ability, abilities, operateur); };
    QList<NavEntry> out;
    for (const NavEntry& entry : menuTable()) {
        if (const auto* item = std::get_if<NavItem>(&entry)) {
            if (granted(*item)) out.push_back(*item);
        } else {
            // A copy, since the children are removed in place and the table is shared and
            // constant.
            NavGroup group = std::get<NavGroup>(entry);
            group.children.removeIf([&](const NavItem& child) { return !granted(child); });
            if (!group.children.isEmpty()) out.push_back(std::move(group));
        }
    }
    return out;
}

// --- Connectivity banner -----------------------------------------------------------------------

ConnectivityBanner::ConnectivityBanner(Container& container, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("connectivityBanner"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 3, 12, 3);
    layout->setSpacing(6);
    layout->addStretch();
    _icon = new QLabel(this);
    _label = new QLabel(this);
    _label->setObjectName(QStringLiteral("connectivityText"));
    layout->addWidget(_icon);
    layout->addWidget(_label);
    layout->addStretch();
    container.read(connectivityStateProvider).watch(this, [this] { _render(); });
    // Drawn once here, so the banner has its icon and text without waiting for a change of state.
    _render();
}

QString ConnectivityBanner::text() const { return _label->text(); }

void ConnectivityBanner::_render() {
    // Before the first value, and after a failure: offline.
    const auto& value = _container.read(connectivityStateProvider).value();
    const ConnectivityState state = value.value.value_or(ConnectivityState::offline);
    IconId icon = IconId::cloudCheck;
    QString text, name;
    switch (state) {
    case ConnectivityState::online:
        icon = IconId::cloudCheck;
        text = "En ligne";
        name = "online";
        break;
    case ConnectivityState::offline:
        icon = IconId::cloudOff;
        text = "Hors ligne";
        name = "offline";
        break;
    case ConnectivityState::syncing:
        icon = IconId::sync;
        text = "Synchronisation...";
        name = "syncing";
        break;
    }
    _icon->setPixmap(iconPixmap(icon, AppTheme::theme.colors.onPrimary, 16));
    _label->setText(text);
    setStyleProperty(this, "state", name);
}

// --- Sidebar -------------------------------------------------------------------------------------

namespace {

// A menu label as drawn: an ampersand is text, never a mnemonic.
QString menuText(const QString& label) {
    // QPushButton reads one "&" as a shortcut mark and draws "&&" as a single ampersand, so "Rôles
    // & Permissions" is passed as "Rôles && Permissions". The two leading spaces set the text off
    // from the icon.
    return QStringLiteral("  ") + QString(label).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A menu entry: its label cut with an ellipsis (the whole label as tooltip) when the sidebar is too
// narrow for it, never clipped.
class MenuButton : public QPushButton {
public:
    // `reserved`: the pixels beside the text (paddings, icon, a group's chevron).
    MenuButton(const QString& label, int reserved, QWidget* parent)
        : QPushButton(menuText(label), parent), _label(label), _reserved(reserved) {}
    // QPushButton would ask for the width of its whole text, and the layout would then not shrink
    // the button below it, so the ellipsis would not appear. Only the reserved pixels are demanded
    // as width; the height stays the button's own.
    QSize minimumSizeHint() const override { return QSize(_reserved, QPushButton::minimumSizeHint().height()); }
    QString label() const { return _label; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        const QString whole = QStringLiteral("  ") + _label;
        // Measured on the plain label, with ampersands doubled only afterwards: doubled ones would
        // count as extra width and a cut could split a pair. Starting from _label rather than
        // text() brings the full label back when the button grows. The max keeps the room at 0
        // when the button is narrower than _reserved.
        const QString shown = fontMetrics().elidedText(whole, Qt::ElideRight, std::max(0, width() - _reserved));
        setText(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
        setToolTip(shown == whole ? QString() : _label);
    }

private:
    // The label as written in the table, without leading spaces or doubled ampersands.
    QString _label;
    int _reserved;
};

// Left and right paddings of the sheet's menu entries, the icon and its gap.
constexpr int kTopEntryRoom = 12 + 12 + 18 + 6;
// 72 pixels, against 48 for a top entry: a child is indented by 36 instead of 12. In the 208
// pixels left by the sidebar's margins, a child's text gets 136 and a top entry's 160. These sums
// must follow the style sheet's paddings.
constexpr int kChildEntryRoom = 36 + 12 + 18 + 6;
// The chevron's 16 pixels and the 10 pixel right margin of the header's layout.
constexpr int kChevronRoom = 26;

// An entry that opens a page, used both at the top level and inside a group; `child` changes the
// indent and the style property, not the behaviour.
class SidebarLeaf : public MenuButton {
public:
    SidebarLeaf(const NavItem& item, bool child, std::function<void(const QString&)> onTap, QWidget* parent)
        : MenuButton(item.label, child ? kChildEntryRoom : kTopEntryRoom, parent), route(item.route) {
        setObjectName(QStringLiteral("nav:") + item.route);
        setIcon(veltra::icon(item.icon, AppTheme::theme.colors.onSidebar, 18));
        setIconSize(QSize(18, 18));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Read by isMenuEntry: without this property the arrow keys and the Tab order pass the
        // button by.
        setProperty("menuEntry", true);
        setProperty("navEntry", child ? QStringLiteral("child") : QStringLiteral("top"));
        setSelected(false);
        // Mouse clicks and the keyboard's click() both arrive here, so navigation has a single
        // path.
        connect(this, &QPushButton::clicked, this, [this, onTap = std::move(onTap)] { onTap(route); });
    }
    void setSelected(bool selected) { setStyleProperty(this, "selected", selected); }
    QString route;
};

// Draws the chevron turned by `angle` degrees (0: right, 90: down).
class Chevron : public QWidget {
public:
    explicit Chevron(QWidget* parent) : QWidget(parent) { setFixedSize(16, 16); }
    void setAngle(qreal angle) {
        _angle = angle;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre first, so the rotation turns the chevron in place. Its
        // tip at (2.5, 0) points right; at 90 degrees it lands on (0, 2.5), which is down because
        // y grows downwards.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(_angle);
        QPen pen(AppTheme::theme.colors.onSidebarMuted, 1.8);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(-2, -4.5), QPointF(2.5, 0), QPointF(-2, 4.5)}));
    }

private:
    qreal _angle = 0;
};

}  // namespace

// A header with its child entries, opened by hover, click, keyboard or navigation. _expanded is
// the state aimed at and changes at once, while _progress is how far the drawing has come. A group
// holding the current page is active and refuses to close.
class SidebarGroupItem : public QWidget {
public:
    SidebarGroupItem(const NavGroup& group, std::function<void(const QString&)> navigate, QWidget* parent)
        : QWidget(parent), _group(group) {
        setObjectName(QStringLiteral("navGroup:") + group.label);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        _header = new MenuButton(group.label, kTopEntryRoom + kChevronRoom, this);
        _header->setIcon(veltra::icon(group.icon, AppTheme::theme.colors.onSidebar, 18));
        _header->setIconSize(QSize(18, 18));
        _header->setObjectName(QStringLiteral("navGroupHeader:") + group.label);
        _header->setCursor(Qt::PointingHandCursor);
        _header->setFocusPolicy(Qt::StrongFocus);
        _header->setProperty("menuEntry", true);
        _header->setProperty("navEntry", QStringLiteral("top"));
        // The chevron sits in a layout inside the button itself. It handles no mouse events, so a
        // click on it passes up to the header.
        auto* headerLayout = new QHBoxLayout(_header);
        headerLayout->setContentsMargins(0, 0, 10, 0);
        headerLayout->addStretch();
        _chevron = new Chevron(_header);
        headerLayout->addWidget(_chevron);
        layout->addWidget(_header);
        _children = new QWidget(this);
        auto* childLayout = new QVBoxLayout(_children);
        childLayout->setContentsMargins(0, 0, 0, 0);
        childLayout->setSpacing(2);
        for (const NavItem& child : group.children) {
            auto* leaf = new SidebarLeaf(child, true, navigate, _children);
            _leaves.push_back(leaf);
            childLayout->addWidget(leaf);
        }
        layout->addWidget(_children);
        _controller.setDuration(200);
        _controller.setEasingCurve(QEasingCurve::InOutCubic);
        _controller.setStartValue(0.0);
        _controller.setEndValue(1.0);
        // The animation only produces numbers from 0 to 1; _apply turns each one into height,
        // visibility and chevron angle.
        QObject::connect(&_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { _apply(v.toReal()); });
        // A mouse reaching the header has normally opened the group through enterEvent already, so
        // a first click closes it, unless the group is active.
        QObject::connect(_header, &QPushButton::clicked, this, [this] { _expanded ? _collapse() : _expand(); });
        // Starts closed, with the children hidden, until setLocation learns the first page.
        _apply(0.0);
    }

    // Marks the leaf whose route equals the location and derives _active from it. A later move
    // into a closed group opens it with the animation; moving from one child to another leaves it
    // as it is. Losing the page does not close the group here: that waits for the mouse to leave,
    // a click or a key.
    void setLocation(const QString& location) {
        const bool wasActive = _active;
        _active = false;
        for (auto* leaf : _leaves) {
            const bool selected = leaf->route == location;
            leaf->setSelected(selected);
            _active = _active || selected;
        }
        _header->setProperty("active", _active);
        setStyleProperty(_header, "selected", _active);
        if (!_initialised) {
            // At creation (the frame's first page known): open when active, with the animation
            // already at its end.
            if (location.isEmpty()) return;
            // Set only once a location is known. After a menu rebuild the new groups pass through
            // here again, so the group of the current page appears open at once instead of sliding
            // open.
            _initialised = true;
            _expanded = _active;
            setProperty("expanded", _expanded);
            _apply(_expanded ? 1.0 : 0.0);
        } else if (_active && !wasActive && !_expanded) {
            _expand();
        }
    }

    bool expanded() const { return _expanded; }
    bool active() const { return _active; }
    QPushButton* header() const { return _header; }
    const QList<SidebarLeaf*>& leaves() const { return _leaves; }

    // From the keyboard: opened or closed at once, so the next key finds the entries.
    void openNow() {
        // _expand returns early when the group is already open, or still opening; the next two
        // lines then just take a running animation to its end.
        _expand();
        _controller.stop();
        _apply(1.0);
    }
    void closeNow() {
        _collapse();
        // An active group has refused to close, so its drawing must not be taken to 0 while
        // _expanded is still true.
        if (_expanded) return;
        _controller.stop();
        _apply(0.0);
    }

    void _expand() {
        if (_expanded) return;
        _expanded = true;
        setProperty("expanded", true);
        _animateTo(1.0);
    }
    void _collapse() {
        // The active check keeps the current page's entry in sight when the mouse leaves the
        // group.
        if (!_expanded || _active) return;
        _expanded = false;
        setProperty("expanded", false);
        _animateTo(0.0);
    }

protected:
    // Enter and leave cover the header and the children together, as both lie inside this widget;
    // moving from the header to a child does not close the group.
    void enterEvent(QEnterEvent*) override { _expand(); }
    void leaveEvent(QEvent*) override { _collapse(); }

private:
    void _animateTo(qreal end) {
        // Begins at the value last drawn, so a reversal does not jump: a group left at 0.4 while
        // opening closes from 0.4 to 0. The duration stays 200 ms however short the way is.
        const qreal start = _progress;
        _controller.stop();
        _controller.setStartValue(start);
        _controller.setEndValue(end);
        _controller.start();
    }
    void _apply(qreal t) {
        _progress = t;
        // The maximum height cuts the children down to a share of their full height: with a size
        // hint of 100 and t = 0.25 they get 25 pixels. At 0 they are hidden as well, which also
        // frees the layout's spacing and keeps the focus out of a closed group.
        _children->setMaximumHeight(int(_children->sizeHint().height() * t));
        _children->setVisible(t > 0.0);
        _chevron->setAngle(90.0 * t);
    }

    NavGroup _group;
    QPushButton* _header;
    Chevron* _chevron;
    QWidget* _children;
    QList<SidebarLeaf*> _leaves;
    QVariantAnimation _controller;
    // The value last given to _apply: 0 closed, 1 open, between them while animating.
    qreal _progress = 0;
    // The target state, true from the start of opening and false from the start of closing.
    bool _expanded = false;
    // Whether one of the leaves is the current page, as of the last setLocation.
    bool _active = false;
    // False until the first location that is not empty; it separates the opening state from later
    // navigation.
    bool _initialised = false;
};

namespace {

// Accepts null, and a widget without the property reads as false.
bool isMenuEntry(const QWidget* w) { return w && w->property("menuEntry").toBool(); }

// The search starts at the parent, so a header and a child both find their group, while a
// top-level page entry gives null. dynamic_cast is used because SidebarGroupItem declares no
// Q_OBJECT, which qobject_cast needs.
SidebarGroupItem* groupOf(QWidget* entry) {
    for (QWidget* w = entry ? entry->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* group = dynamic_cast<SidebarGroupItem*>(w)) return group;
    return nullptr;
}

// The frame's keys: Tab walks the page's fields first, then the desk chip, the menu and
// "Déconnexion" last; in the menu, Up/Down move, Return/Space open a group or a page, Left/Right
// close/open a group.
class ScaffoldKeys : public QObject {
public:
    // Installed on the application, so it sees a key before the focused widget does, and also sees
    // events of other windows; eventFilter has to sort those out. As a child of the scaffold it is
    // destroyed with it.
    explicit ScaffoldKeys(AppScaffold* scaffold) : QObject(scaffold), _scaffold(scaffold) { qApp->installEventFilter(this); }

    // Computed afresh for each Tab press, because pages, groups and the desk chip come and go.
    QList<QWidget*> stops() const {
        QList<QWidget*> out;
        if (QWidget* page = _scaffold->page()) {
            // From the page's first field on; the stops above it (back, refresh) close the page's round.
            const QList<QWidget*> own = tabStops(page);
            // For stops [back, refresh, name, amount] with name as first field, first is 2 and the
            // order becomes name, amount, back, refresh. Without a first field indexOf gives -1,
            // raised to 0, and the page's own order stays.
            const int first = std::max(0, int(own.indexOf(firstField(page))));
            out += own.mid(first) + own.mid(0, first);
        }
        const QList<QWidget*> all = tabStops(_scaffold);
        // Found by object name: "deskChip" and "logoutButton" must stay the names given in the
        // AppScaffold constructor.
        auto* chip = _scaffold->findChild<QWidget*>(QStringLiteral("deskChip"));
        if (isTabStop(chip)) out << chip;
        for (QWidget* w : all)
            if (isMenuEntry(w)) out << w;
        auto* logout = _scaffold->findChild<QWidget*>(QStringLiteral("logoutButton"));
        if (isTabStop(logout)) out << logout;
        return out;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        QWidget* focus = QApplication::focusWidget();
        // A key press can pass several objects, such as the window and then the parents of the
        // focused widget. Accepting only the focused one handles it once. Dialogs and popups keep
        // their own keys.
        if (!focus || watched != focus || !_scaffold->isAncestorOf(focus) || QApplication::activeModalWidget() ||
            QApplication::activePopupWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad keys carry an extra modifier; without this line the keypad's Enter would not
        // count as unmodified.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (isMenuEntry(focus) && (mods == Qt::NoModifier)) {
            // Both press and release are consumed, so the button's own Space handling does not
            // click a second time. Auto-repeat is swallowed without effect, so holding the key
            // does not keep opening and closing a group.
            if (key->key() == Qt::Key_Space) {
                if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) _activate(focus);
                return true;
            }
            if (event->type() == QEvent::KeyRelease) return false;
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: _activate(focus); return true;
            case Qt::Key_Up: _step(focus, -1); return true;
            case Qt::Key_Down: _step(focus, +1); return true;
            case Qt::Key_Left:
                if (SidebarGroupItem* group = groupOf(focus)) {
                    group->closeNow();
                    // Closing hides the entry that had the focus, so the header takes it. An
                    // active group stays open, and the focus then stays where it was.
                    if (!group->expanded()) group->header()->setFocus(Qt::TabFocusReason);
                }
                return true;
            case Qt::Key_Right:
                // Only a header reacts; on other menu entries the key is consumed without effect.
                if (SidebarGroupItem* group = groupOf(focus); group && focus == group->header()) group->openNow();
                return true;
            default: break;
            }
        }
        if (event->type() != QEvent::KeyPress) return false;
        const bool forward = key->key() == Qt::Key_Tab && mods == Qt::NoModifier;
        // Shift+Tab usually arrives as Key_Backtab, but the plain Tab key with Shift is accepted
        // too. Ctrl+Tab matches neither direction and passes through.
        const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && mods == Qt::ShiftModifier);
        if (!forward && !back) return false;
        // An editor in which Tab inserts a tab character keeps the key, here and in the plain-text
        // case below.
        if (auto* edit = qobject_cast<QTextEdit*>(focus); edit && !edit->tabChangesFocus()) return false;
        if (auto* edit = qobject_cast<QPlainTextEdit*>(focus); edit && !edit->tabChangesFocus()) return false;
        const QList<QWidget*> list = stops();
        if (list.isEmpty()) return false;
        int at = list.indexOf(focus);
        if (at < 0) {
            // Inside a compound widget (a combo's line edit): its owner's place.
            for (int i = 0; i < list.size() && at < 0; ++i)
                if (list[i]->isAncestorOf(focus)) at = i;
        }
        const int n = int(list.size());
        // Going back adds n - 1 instead of subtracting 1, which keeps the operand of % from being
        // negative: with 5 stops, back from 0 gives 4 % 5 = 4 and forward from 4 gives 5 % 5 = 0.
        // A focus outside the list enters at the first stop, or at the last when going back.
        const int next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
        // The reason tells the widget that the focus came by Tab, so line edits select their
        // content.
        list[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    void _activate(QWidget* entry) {
        SidebarGroupItem* group = groupOf(entry);
        if (group && entry == group->header()) {
            // Not click(): that would run the animation, and children still hidden or half shown
            // would be missed by the next key.
            group->expanded() ? group->closeNow() : group->openNow();
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(entry)) button->click();
    }

    void _step(QWidget* entry, int by) {
        // A group opening or closing is taken to its end, so its entries count as they will be shown.
        for (QWidget* w : _scaffold->findChildren<QWidget*>())
            if (auto* group = dynamic_cast<SidebarGroupItem*>(w)) group->expanded() ? group->openNow() : group->closeNow();
        QList<QWidget*> menu;
        // Read after the groups have settled, since that can change which entries are stops.
        for (QWidget* w : tabStops(_scaffold))
            if (isMenuEntry(w)) menu << w;
        const int at = int(menu.indexOf(entry));
        const int next = at + by;
        // No wrap-around: Up on the first entry and Down on the last leave the focus in place.
        if (at < 0 || next < 0 || next >= menu.size()) return;
        menu[next]->setFocus(by > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

    AppScaffold* _scaffold;
};

// Gives the page's first field the keyboard. Pages may build their form after a load: for a few
// seconds the focus follows the first field as it appears, while the user has not moved it.
void focusFirstField(QWidget* page, QPointer<QWidget> placed = {}, int tries = 30) {
    QPointer<QWidget> guard(page);
    // The first try has no delay but still waits for the event loop; up to 30 more follow at 100
    // ms, about 3 seconds in all. With the page as context, destroying it cancels the pending
    // call.
    QTimer::singleShot(placed || tries < 30 ? 100 : 0, page, [guard, placed, tries] {
        // A page replaced through setPage is hidden, which ends its series here.
        if (!guard || !guard->isVisible()) return;
        QWidget* focus = QApplication::focusWidget();
        // The focus may be moved when nobody has it, when it is still on the field placed earlier,
        // or, before a first placing, when it lies outside the page, as on the menu entry just
        // clicked. If the placed field is destroyed by a reload, its QPointer turns null and the
        // search goes on.
        const bool ours = !focus || focus == placed || (!placed && !guard->isAncestorOf(focus));
        if (!ours) return;  // the user moved within the page
        QPointer<QWidget> now = placed;
        // While a dialog or popup is open nothing is focused, but the tries keep running down.
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
            if (QWidget* first = firstField(guard); first && first != focus) {
                first->setFocus(Qt::OtherFocusReason);
                // Remembered so that the next try recognises its own choice and can move on if an
                // earlier field appears.
                now = first;
            }
        }
        if (tries > 0) focusFirstField(guard, now, tries - 1);
    });
}

QWidget* makeLogo(QWidget* parent) {
    const QString dir = QCoreApplication::applicationDirPath();
    // The first path uses Qt's search-path prefix "assets", the second lies beside the executable;
    // the first one that exists is taken. Image and text fallback share the height of 56, so the
    // sidebar below does not shift.
    for (const QString& path : {QStringLiteral("assets:images/logo_white.png"), dir + "/data/assets/images/logo_white.png"}) {
        if (QFile::exists(path)) {
            auto* logo = new QLabel(parent);
            logo->setPixmap(QPixmap(path).scaledToHeight(56, Qt::SmoothTransformation));
            return logo;
        }
    }
    // Without the image: the name in the logo's colours.
    auto* logo = new QLabel(parent);
    logo->setTextFormat(Qt::RichText);
    const ThemeColors& k = AppTheme::theme.colors;
    logo->setText(QStringLiteral("<span style='color:%1; font-size:20pt; font-weight:900;'>V</span>"
                                 "<span style='color:%2; font-size:13pt; font-weight:800;'> VELTRA</span>"
                                 "<span style='color:%3; font-size:13pt;'> FINANCE</span>")
                      .arg(cssColor(k.primary), cssColor(k.onSidebar), cssColor(k.onSidebarMuted)));
    logo->setFixedHeight(56);
    return logo;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setProperty("divider", true);
    return line;
}

}  // namespace

// --- Frame ---------------------------------------------------------------------------------------

AppScaffold::AppScaffold(Container& container, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("appScaffold"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new ConnectivityBanner(container, this));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    root->addLayout(body, 1);

    // Sidebar.
    auto* sidebar = new QFrame(this);
    sidebar->setObjectName(QStringLiteral("sidebar"));
    // The margins of 16 on each side leave 208 pixels for the menu and the footer.
    sidebar->setFixedWidth(240);
    auto* side = new QVBoxLayout(sidebar);
    side->setContentsMargins(16, 16, 16, 12);
    side->setSpacing(10);
    side->addWidget(makeLogo(sidebar));
    side->addWidget(separator(sidebar));
    auto* scroll = new QScrollArea(sidebar);
    // The menu takes the viewport's width, so long labels are cut by MenuButton instead of needing
    // a horizontal bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent: setWidget below hands it to the scroll area, which then owns it.
    _menu = new QWidget;
    _menuLayout = new QVBoxLayout(_menu);
    _menuLayout->setContentsMargins(0, 0, 0, 0);
    _menuLayout->setSpacing(2);
    scroll->setWidget(_menu);
    // The stretch gives the spare height to the menu alone, so only the menu scrolls and the
    // footer stays at the bottom.
    side->addWidget(scroll, 1);

    _footer = new QWidget(sidebar);
    auto* foot = new QVBoxLayout(_footer);
    foot->setContentsMargins(0, 0, 0, 0);
    foot->setSpacing(4);
    foot->addWidget(separator(_footer));
    _footerName = new QLabel(_footer);
    _footerName->setObjectName(QStringLiteral("footerOperator"));
    _footerDesk = new QLabel(_footer);
    _footerDesk->setObjectName(QStringLiteral("footerDesk"));
    _logout = new QPushButton(QStringLiteral("  Déconnexion"), _footer);
    _logout->setObjectName(QStringLiteral("logoutButton"));
    _logout->setIcon(icon(IconId::logout, AppTheme::theme.colors.onSidebarMuted, 18));
    _logout->setIconSize(QSize(18, 18));
    _logout->setCursor(Qt::PointingHandCursor);
    foot->addWidget(_footerName);
    foot->addWidget(_footerDesk);
    foot->addWidget(_logout);
    side->addWidget(_footer);
    body->addWidget(sidebar);

    // Top bar and page.
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pageBackground"));
    main->setAttribute(Qt::WA_StyledBackground, true);
    // Floating messages cover the page area only: the sidebar's footer stays visible.
    main->setProperty("messageArea", true);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    auto* topBar = new QFrame(main);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setFixedHeight(56);
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(24, 0, 24, 0);
    top->setSpacing(16);
    _title = new QLabel(topBar);
    _title->setObjectName(QStringLiteral("pageTitleLabel"));
    top->addWidget(_title);
    top->addStretch();
    _deskChip = new QPushButton(topBar);
    _deskChip->setObjectName(QStringLiteral("deskChip"));
    _deskChip->setCursor(Qt::PointingHandCursor);
    _deskChip->setProperty("badge", QStringLiteral("warning"));
    top->addWidget(_deskChip);
    _operatorBox = new QWidget(topBar);
    auto* op = new QHBoxLayout(_operatorBox);
    op->setContentsMargins(0, 0, 0, 0);
    op->setSpacing(6);
    auto* person = makeIconLabel(IconId::person, AppTheme::theme.colors.titleGreen, 20, _operatorBox);
    _operatorName = new QLabel(_operatorBox);
    _operatorName->setObjectName(QStringLiteral("topBarOperator"));
    op->addWidget(person);
    op->addWidget(_operatorName);
    top->addWidget(_operatorBox);
    mainLayout->addWidget(topBar);
    // The parent of the pages; setPage reaches it through _contentLayout.
    auto* content = new QWidget(main);
    _contentLayout = new QVBoxLayout(content);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(content, 1);
    body->addWidget(main, 1);

    // The chip only leads to the desk page; nothing is closed by the click itself.
    connect(_deskChip, &QPushButton::clicked, this, [this] { _navigate(QStringLiteral("/guichet")); });
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited.
    connect(_logout, &QPushButton::clicked, this, [this] { _confirmLogout(); });

    // The order matters: _buildMenu creates unselected entries and groups without a location, and
    // _render then gives them both.
    auto redrawMenu = [this] {
        _buildMenu();
        _render();
    };
    container.state(currentOperateurProvider).watch(this, redrawMenu);
    container.state(currentAbilitiesProvider).watch(this, redrawMenu);
    // The desk affects only labels, so the menu is not rebuilt.
    container.state(currentGuichetProvider).watch(this, [this] { _render(); });
    new ScaffoldKeys(this);
    _buildMenu();
    _render();
}

AppScaffold::~AppScaffold() = default;

// Searches the whole table, not the filtered menu, so a page keeps its title even when its entry
// is hidden. "/virements" gives "Virements"; a location outside the table gives an empty title,
// and group labels are not considered.
QString AppScaffold::titleFor(const QString& matchedLocation) {
    for (const NavEntry& entry : menuTable()) {
        if (const auto* item = std::get_if<NavItem>(&entry)) {
            if (item->route == matchedLocation) return item->label;
        } else {
            for (const NavItem& child : std::get<NavGroup>(entry).children) {
                if (child.route == matchedLocation) return child.label;
            }
        }
    }
    return QString();
}

QString AppScaffold::_operateurDisplayName(const Operateur& operateur) {
    QStringList parts;
    if (operateur.PrenOperateur) parts << *operateur.PrenOperateur;
    if (operateur.NomOperateur) parts << *operateur.NomOperateur;
    // Trimming removes the space left by an empty half: "" and "X" join to " X" and become "X".
    // When nothing remains, the login name is used.
    const QString name = parts.join(QLatin1Char(' ')).trimmed();
    return name.isEmpty() ? operateur.LoginOp : name;
}

// Asks the same check as filteredMenu, so its answer agrees with the menu's entries.
bool AppScaffold::hasAbility(const QString& key) const {
    return menuHasAbility(key, _container.read(currentAbilitiesProvider), _container.read(currentOperateurProvider));
}

QString AppScaffold::title() const { return _title->text(); }

// Replaces the page shown. The former page is taken out of the layout and hidden but not deleted,
// so it remains a child of the content widget. A null page leaves the area empty while the title
// and menu still follow the location.
void AppScaffold::setPage(QWidget* page, const QString& matchedLocation) {
    if (_page && _page != page) {
        _contentLayout->removeWidget(_page);
        _page->hide();
    }
    _page = page;
    _location = matchedLocation;
    if (page) {
        page->setParent(_contentLayout->parentWidget());
        _contentLayout->addWidget(page);
        // Changing a widget's parent hides it, so it has to be shown again.
        page->show();
        focusFirstField(page);
    }
    _render();
}

void AppScaffold::_buildMenu() {
    // Deleting a widget also takes it out of the layout. The loop below then removes what is left,
    // the closing stretch; otherwise one more would be added with each rebuild.
    for (auto& w : _menuWidgets) delete w.data();
    _menuWidgets.clear();
    while (auto* item = _menuLayout->takeAt(0)) delete item;
    const auto navigate = [this](const QString& route) { _navigate(route); };
    for (const NavEntry& entry :
         filteredMenu(_container.read(currentAbilitiesProvider), _container.read(currentOperateurProvider))) {
        QWidget* w = nullptr;
        if (const auto* item = std::get_if<NavItem>(&entry)) {
            w = new SidebarLeaf(*item, false, navigate, _menu);
        } else {
            w = new SidebarGroupItem(std::get<NavGroup>(entry), navigate, _menu);
        }
        _menuLayout->addWidget(w);
        _menuWidgets.push_back(w);
    }
    // Pushes the entries to the top when the menu is shorter than the viewport.
    _menuLayout->addStretch();
}

// Brings the selection and labels in line with _location and the container's state. It creates no
// widgets, so it can be repeated at will.
void AppScaffold::_render() {
    for (auto& w : _menuWidgets) {
        if (auto* leaf = dynamic_cast<SidebarLeaf*>(w.data())) leaf->setSelected(leaf->route == _location);
        // Passes the location even when it is still empty: the group then waits with its opening
        // state.
        if (auto* group = dynamic_cast<SidebarGroupItem*>(w.data())) group->setLocation(_location);
    }
    _title->setText(titleFor(_location));

    const auto& operateur = _container.read(currentOperateurProvider);
    const auto& desk = _container.read(currentGuichetProvider);
    const QString name = operateur ? _operateurDisplayName(*operateur) : QString();
    _footer->setVisible(operateur.has_value());
    // 200 pixels fit into the sidebar's 208; the tooltip keeps the whole name.
    _footerName->setText(_footerName->fontMetrics().elidedText(name, Qt::ElideRight, 200));
    _footerName->setToolTip(name);
    _footerDesk->setVisible(desk.has_value());
    // Written only with an open desk; otherwise the label is hidden and its old text does not
    // show.
    if (desk) _footerDesk->setText(QStringLiteral("Guichet #%1").arg(desk->IndexGuichet));
    _deskChip->setVisible(desk.has_value());
    if (desk) _deskChip->setText(QStringLiteral("⚠  Guichet #%1 ouvert — Fermer").arg(desk->IndexGuichet));
    _operatorBox->setVisible(operateur.has_value());
    _operatorName->setText(name);
}

// Marks nothing in the menu: the selection changes when setPage is called with the new location.
void AppScaffold::_navigate(const QString& route) { _container.read(routerProvider).go(route); }

QCoro::Task<> AppScaffold::_confirmLogout() {
    // A second click while the question is open must not open another dialog.
    if (_loggingOut) co_return;
    QPointer self(this);
    // The frame may be destroyed while the coroutine waits, so the container is held by a local
    // reference and `this` is not used after the first co_await except behind the check of self.
    Container& container = _container;
    _loggingOut = true;
    // The shared pointer keeps the dialogs object alive in the coroutine while the question is
    // open.
    const std::shared_ptr<SystemDialogs> dialogs = container.readShared(systemDialogsProvider);
    const ConfirmOptions options{QStringLiteral("Déconnexion"), QStringLiteral("Voulez-vous vraiment vous déconnecter ?"),
                                 QStringLiteral("Annuler"), QStringLiteral("Déconnecter"), true};
    const bool yes = co_await dialogs->confirm(this, options);
    // Reset before the answer is looked at, so the button works again after "Annuler" too.
    if (self) _loggingOut = false;
    if (!yes) co_return;
    try {
        // A failure is only logged: the local session below is cleared even when the logout call
        // fails.
        co_await container.read(desktopAuthRepositoryProvider).logout();
    } catch (const std::exception& e) {
        qDebug().noquote() << "ERROR: " << e.what();
    }
    // A signed-out program sends no bearer token.
    try {
        container.read(desktopApiClientProvider).authToken.reset();
    } catch (const std::exception& e) {
        qDebug().noquote() << "ERROR: " << e.what();
    }
    container.set(authTokenProvider, std::optional<QString>());
    // Each change may call the frame's watchers, which rebuild the menu and redraw the labels;
    // with no operator the footer and the operator box disappear.
    container.set(currentOperateurProvider, std::optional<Operateur>());
    container.set(currentAbilitiesProvider, QStringList());
    container.set(currentGuichetProvider, std::optional<Guichet>());
}

}  // namespace veltra
