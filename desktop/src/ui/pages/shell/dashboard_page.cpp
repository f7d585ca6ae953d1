/*
 * Shows the greeting, desk status, pending count, quick-action tiles and the open desk. The
 * constructor builds every widget once and leaves the changing texts blank; _render fills them
 * from the operator, the open desk and the pending count, and runs again when a watched one
 * changes. Tile placement is separate: an event filter on the grid calls _layoutTiles on each
 * resize. The tiles and buttons do no work themselves, they go to a route through _navigate.
 */
#include "ui/pages/shell/dashboard_page.h"

#include "providers/session_providers.h"
#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"
#include "utils/formatters.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace veltra {

VELTRA_REGISTER_PAGE(DashboardPage);

namespace {

constexpr int kTileSpacing = 16;

// A quick-action tile: the icon in the tile's colour on a tinted square, the label under it.
QPushButton* makeTile(const QString& name, QWidget* parent, QLabel*& icon, QLabel*& label) {
    // icon and label are handed back through the reference parameters, because the tile is created
    // blank and paintTile fills it afterwards. The object names derive from the tile's:
    // "tileDepot" gives "tileDepotIcon" and "tileDepotLabel".
    auto* tile = new QPushButton(parent);
    tile->setObjectName(name);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setProperty("tile", true);
    auto* col = new QVBoxLayout(tile);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(10);
    col->addStretch();
    icon = new QLabel(tile);
    icon->setObjectName(name + QStringLiteral("Icon"));
    icon->setFixedSize(56, 56);
    icon->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the label to the button underneath, so the whole tile behaves as
    // one target.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    label = new QLabel(tile);
    label->setObjectName(name + QStringLiteral("Label"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(label);
    col->addStretch();
    return tile;
}

// Can be called again on the same tile: _render uses it to switch the desk tile, whereas the other
// tiles are painted once in the constructor.
void paintTile(QLabel* icon, QLabel* label, IconId glyph, const QString& text, const QColor& colour) {
    icon->setPixmap(iconTile(glyph, colour, 56, 28, 12));
    icon->setProperty("iconId", int(glyph));
    label->setText(text);
    // At most two lines.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
}

QLabel* sectionTitle(const QString& text, QWidget* parent) { return makeLabel(text, parent, {.title = "h4"}); }

}  // namespace

// Without an operator the greeting uses "Operateur"; with neither first nor last name it uses the
// login.
QString DashboardPage::_operateurDisplayName(const std::optional<Operateur>& operateur) {
    if (!operateur) return QStringLiteral("Operateur");
    QStringList parts;
    for (const auto& part : {operateur->PrenOperateur, operateur->NomOperateur})
        if (part && !part->isEmpty()) parts << *part;
    return parts.isEmpty() ? operateur->LoginOp : parts.join(u' ');
}

// Both limits are exclusive: 901 pixels give 5 columns, 900 give 3 and 600 give 2. The largest
// result, 5, is also the number of columns whose stretch _layoutTiles resets, so the two must
// change together.
int DashboardPage::_columnsFor(int width) {
    if (width > 900) return 5;
    if (width > 600) return 3;
    return 2;
}

DashboardPage::DashboardPage(Container& container, const RouteParams&, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("dashboardPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageBackground"));
    // The body follows the viewport's width, which is what makes the grid resize with the window
    // and trigger a new tile layout.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pageBackground"));
    scroll->setWidget(body);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(16);

    // Header: greeting and desk on the left, the pending chip on the right.
    auto* header = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    _greeting = new QLabel(body);
    _greeting->setObjectName(QStringLiteral("dashboardGreeting"));
    setTextStyle(_greeting, {.title = "h2", .colour = "brand"});
    _deskStatus = new QLabel(body);
    _deskStatus->setObjectName(QStringLiteral("dashboardDeskStatus"));
    left->addWidget(_greeting);
    left->addWidget(_deskStatus);
    header->addLayout(left, 1);

    _pendingChip = new QPushButton(body);
    _pendingChip->setObjectName(QStringLiteral("dashboardPendingChip"));
    _pendingChip->setCursor(Qt::PointingHandCursor);
    _pendingChip->setProperty("chip", QStringLiteral("warning"));
    auto* chipRow = new QHBoxLayout(_pendingChip);
    chipRow->setContentsMargins(10, 4, 12, 4);
    chipRow->setSpacing(6);
    auto* syncIcon = makeIconLabel(IconId::sync, AppTheme::theme.colors.warning, 18, _pendingChip);
    syncIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _pendingBadge = new QLabel(_pendingChip);
    _pendingBadge->setObjectName(QStringLiteral("dashboardPendingBadge"));
    _pendingBadge->setAlignment(Qt::AlignCenter);
    _pendingBadge->setMinimumSize(20, 20);
    _pendingBadge->setProperty("badge", QStringLiteral("warning"));
    _pendingBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    _pendingLabel = new QLabel(_pendingChip);
    _pendingLabel->setObjectName(QStringLiteral("dashboardPendingLabel"));
    _pendingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    chipRow->addWidget(syncIcon);
    chipRow->addWidget(_pendingBadge);
    chipRow->addWidget(_pendingLabel);
    // The chip is as large as what it holds.
    chipRow->setSizeConstraint(QLayout::SetMinimumSize);
    header->addWidget(_pendingChip, 0, Qt::AlignTop);
    col->addLayout(header);

    // Quick actions.
    col->addSpacing(8);
    col->addWidget(sectionTitle(QStringLiteral("Actions rapides"), body));
    _grid = new QWidget(body);
    _grid->setObjectName(QStringLiteral("dashboardGrid"));
    _gridLayout = new QGridLayout(_grid);
    _gridLayout->setContentsMargins(0, 0, 0, 0);
    _gridLayout->setSpacing(kTileSpacing);
    col->addWidget(_grid);

    struct TileDef {
        const char* name;
        IconId glyph;
        const char* text;
        QColor colour;
        const char* route;
    };
    QLabel* icon = nullptr;
    QLabel* label = nullptr;
    // The desk tile stays out of the table below, since its glyph, text and colour depend on
    // whether a desk is open. Its labels are kept in members for _render to repaint.
    _deskTile = makeTile(QStringLiteral("tileGuichet"), _grid, _deskTileIcon, _deskTileLabel);
    connect(_deskTile, &QPushButton::clicked, this, [this] { _navigate(QStringLiteral("/guichet")); });
    _tiles << _deskTile;
    const ThemeColors& k = AppTheme::theme.colors;
    const TileDef tiles[] = {
        {"tileDepot", IconId::arrowDown, "Depot", k.successDark, "/transactions/depot"},
        {"tileRetrait", IconId::arrowUp, "Retrait", k.dangerDark, "/transactions/retrait"},
        {"tileNouveauClient", IconId::personAdd, "Nouveau Client", k.blueDeep, "/clients/new"},
        {"tileNouveauCompte", IconId::wallet, "Nouveau Compte", k.purpleDeep, "/comptes/new"},
    };
    // icon and label are reused for each tile; they are needed only until paintTile returns. route
    // is captured by value because the click comes after the loop has ended.
    for (const TileDef& t : tiles) {
        QPushButton* tile = makeTile(QString::fromLatin1(t.name), _grid, icon, label);
        paintTile(icon, label, t.glyph, QString::fromUtf8(t.text), t.colour);
        const QString route = QString::fromLatin1(t.route);
        connect(tile, &QPushButton::clicked, this, [this, route] { _navigate(route); });
        _tiles << tile;
    }
    // The grid's own width decides the columns, and it differs from the page's by the margins, so
    // the filter watches the grid rather than the page.
    _grid->installEventFilter(this);

    // The open desk.
    _deskSection = new QWidget(body);
    _deskSection->setObjectName(QStringLiteral("dashboardDeskSection"));
    auto* deskCol = new QVBoxLayout(_deskSection);
    deskCol->setContentsMargins(0, 8, 0, 0);
    deskCol->setSpacing(12);
    deskCol->addWidget(sectionTitle(QStringLiteral("Guichet en cours"), _deskSection));
    auto* card = new Card(_deskSection);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(20, 20, 20, 20);
    cardRow->setSpacing(16);
    auto* deskIcon = makeIconLabel(IconId::pointOfSale, k.primary, 40, card);
    cardRow->addWidget(deskIcon);
    auto* deskText = new QVBoxLayout;
    deskText->setSpacing(4);
    _deskIndex = new QLabel(card);
    _deskIndex->setObjectName(QStringLiteral("dashboardDeskIndex"));
    setTextStyle(_deskIndex, {.size = "xl", .emphasis = "bold"});
    _deskOpened = new QLabel(card);
    _deskOpened->setObjectName(QStringLiteral("dashboardDeskOpened"));
    setTone(_deskOpened, Tone::muted);
    _deskBalance = new QLabel(card);
    _deskBalance->setObjectName(QStringLiteral("dashboardDeskBalance"));
    setTone(_deskBalance, Tone::muted);
    deskText->addWidget(_deskIndex);
    deskText->addWidget(_deskOpened);
    deskText->addWidget(_deskBalance);
    cardRow->addLayout(deskText, 1);
    auto* manage =
        makeButton(QStringLiteral("Gerer"), ButtonKind::secondary, QStringLiteral("dashboardManageDesk"), card, IconId::settings);
    connect(manage, &QPushButton::clicked, this, [this] { _navigate(QStringLiteral("/guichet")); });
    cardRow->addWidget(manage, 0, Qt::AlignVCenter);
    deskCol->addWidget(card);
    col->addWidget(_deskSection);
    col->addStretch();

    connect(_pendingChip, &QPushButton::clicked, this, [this] { _navigate(QStringLiteral("/sync")); });

    // Redraw when the operator, the open desk or the pending count changes.
    container.state(currentOperateurProvider).watch(this, [this] { _render(); });
    container.state(currentGuichetProvider).watch(this, [this] { _render(); });
    // A failure to read the count does not stop the page from opening: it is logged, and while
    // _pendingCount is empty _render hides the chip.
    try {
        // Counted anew from the queue: entries were queued since the count was last read.
        container.invalidate(syncPendingCountProvider);
        _pendingCount = container.readShared(syncPendingCountProvider);
        _pendingCount->watch(this, [this] { _render(); });
    } catch (const std::exception& e) {
        qDebug().noquote() << "ERROR: " << e.what();
    }
    // _render gives the desk tile its first icon and text; _layoutTiles then puts the tiles into
    // the grid layout, which until now holds none.
    _render();
    _layoutTiles();
}

void DashboardPage::_navigate(const QString& route) { _container.read(routerProvider).go(route); }

bool DashboardPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _grid && event->type() == QEvent::Resize) _layoutTiles();
    return QWidget::eventFilter(watched, event);
}

// Works in two parts: tiles are moved only when the column count changes, while their height is
// set again on every call.
void DashboardPage::_layoutTiles() {
    const int width = _grid->width();
    const int columns = _columnsFor(width);
    if (columns != _columns) {
        _columns = columns;
        for (QWidget* tile : _tiles) _gridLayout->removeWidget(tile);
        int index = 0;
        for (QWidget* tile : _tiles) {
            // Integer division gives the row and the remainder the column: with 3 columns, the
            // tile at index 4 lands in row 1, column 1.
            _gridLayout->addWidget(tile, index / columns, index % columns);
            ++index;
        }
        // All five possible columns are set, not just those in use: after going from 5 to 3,
        // columns 3 and 4 must lose their stretch or they would keep a share of the width while
        // empty.
        for (int c = 0; c < 5; ++c) _gridLayout->setColumnStretch(c, c < columns ? 1 : 0);
    }
    // Tiles 1.3 times as wide as high.
    const int tileWidth = std::max(1, (width - (columns - 1) * kTileSpacing) / columns);
    // For a grid of 1000 pixels: 5 columns and 4 gaps of 16, so (1000 - 64) / 5 = 187 wide, and
    // 187 / 1.3 rounds to 144 high.
    const int tileHeight = int(std::lround(tileWidth / 1.3));
    // Narrow tiles stop at 96: a width of 200 gives 2 columns of 92 and a computed height of only
    // 71. The new heights may resize the grid and bring control back here, but an unchanged width
    // yields the same values, so it settles.
    for (QWidget* tile : _tiles) tile->setFixedHeight(std::max(tileHeight, 96));
}

void DashboardPage::_render() {
    const std::optional<Operateur> operateur = _container.read(currentOperateurProvider);
    const std::optional<Guichet> desk = _container.read(currentGuichetProvider);

    _greeting->setText(QStringLiteral("Bienvenue, ") + _operateurDisplayName(operateur));
    if (desk) {
        _deskStatus->setText(QStringLiteral("Guichet #") + QString::number(desk->IndexGuichet) + QStringLiteral(" ouvert"));
        setTextStyle(_deskStatus, {.emphasis = "semibold", .tone = Tone::success});
    } else {
        _deskStatus->setText(QStringLiteral("Aucun guichet ouvert"));
        setTextStyle(_deskStatus, {.tone = Tone::muted});
    }

    // pending stays empty as long as the count has no value; the chip is then hidden, as it is for
    // a count of 0.
    std::optional<qint64> pending;
    if (_pendingCount && _pendingCount->value().hasValue()) pending = *_pendingCount->value().value;
    const bool chip = pending && *pending >= 1;
    _pendingChip->setVisible(chip);
    if (chip) {
        _pendingBadge->setText(QString::number(*pending));
        _pendingLabel->setText(QString::number(*pending) + QStringLiteral(" en attente"));
    }

    const ThemeColors& k = AppTheme::theme.colors;
    // Only the look changes with the desk: the tile's click goes to /guichet in both cases.
    if (desk)
        paintTile(_deskTileIcon, _deskTileLabel, IconId::close, QStringLiteral("Fermer Guichet"), k.danger);
    else
        paintTile(_deskTileIcon, _deskTileLabel, IconId::pointOfSale, QStringLiteral("Ouvrir Guichet"), k.primary);

    _deskSection->setVisible(desk.has_value());
    // The desk fields are read only when a desk exists; otherwise the hidden section keeps its old
    // texts.
    if (desk) {
        _deskIndex->setText(QStringLiteral("Guichet #") + QString::number(desk->IndexGuichet));
        _deskOpened->setText(QStringLiteral("Ouvert le ") + formatDateTime(desk->DateOuverture));
        _deskBalance->setText(QStringLiteral("Solde ouverture: ") + formatMoney(desk->SoldeOuverture));
    }
}

}  // namespace veltra
