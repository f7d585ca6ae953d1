/*
 * Builds the application's look from one constant set of colours and installs it. styleSheet()
 * replaces the {name} tokens of the fixed sheets with colours through fill() and cssColor(), then
 * appends a generated block of rules for each tone. palette() maps the same colours to Qt's
 * palette roles. apply() puts both on the application over an AppStyle and must run once the
 * QApplication exists. Tone names tie widget properties, the generated selectors and the pills
 * painted by AppStyle together, so toneName() and toneFromName() have to agree.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/app_style.h"
#include "ui/theme/keyboard_focus.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QStyleFactory>

namespace veltra {

// constinit makes the compiler reject any initializer that would need code to run at startup. The
// theme is therefore complete before dynamic initialization begins, and AppStyle's paint code or
// another static object can read it without depending on the order of translation units. A colour
// default added to the theme has to remain a constant expression.
constinit const AppTheme AppTheme::theme{};

namespace {

// The one list of tones to walk. toneFromName() searches it and styleSheet() writes its rule block
// for each entry, so a tone added to the enum but not here would get no generated rules and its
// name would not be recognised. The compiler does not check that the list is complete.
constexpr Tone kTones[] = {Tone::neutral, Tone::muted,   Tone::caption, Tone::success,
                           Tone::danger,  Tone::warning, Tone::info,    Tone::accent};

// The three colours a tone needs when it fills a box instead of only colouring text. The strong
// colour of the tone is not in here: styleSheet() takes it from ThemeColors::tone() for plain
// labels and solid badges.
struct ToneSet {
    QColor text;  // on a tint
    // The pale ground of notice boxes and chips. Text on it uses the dark `text` colour, while
    // badges put onPrimary on the strong colour instead.
    QColor tint;
    QColor border;  // of a tinted box
};

// The switch names every enumerator and has no default, so a compiler that warns about unhandled
// enum values points here when a tone is added. Cases that break out, and any value outside the
// enum, end at the slate set below.
ToneSet toneSet(const ThemeColors& k, Tone tone) {
    switch (tone) {
    case Tone::success: return {k.successDark, k.successTint, k.successBorder};
    case Tone::danger: return {k.dangerDark, k.dangerTint, k.dangerBorder};
    case Tone::warning: return {k.warningDark, k.warningTint, k.warningBorder};
    case Tone::info: return {k.infoDark, k.infoTint, k.infoBorder};
    // Accent has no tint of its own: it shares the ground and border of success and differs only
    // in its text. Changing successTint or successBorder therefore changes accent chips and
    // notices too.
    case Tone::accent: return {k.tableHeadingText, k.successTint, k.successBorder};
    // These three differ only in the strong colour that ThemeColors::tone() is asked for. As boxes
    // and chips they look the same.
    case Tone::neutral:
    case Tone::muted:
    case Tone::caption: break;
    }
    // Reached by the three quiet tones. It also gives the function a result on every path, so an
    // unexpected tone shows as a grey box and not as an undefined value.
    return {k.slateDark, k.slateFill, k.fieldBorder};
}

// The sheet's fixed part; {name} stands for a colour of the theme.
constexpr auto kSheet = R"(
QWidget { color: {onSurface}; font-size: 10pt; }
QWidget#pageBackground, QScrollArea#pageBackground, QWidget#pageBackground > QWidget { background: {background}; }
QLabel#pageTitle { color: {onSurface}; font-size: 18pt; font-weight: bold; }

QLabel[title="h1"] { font-size: 24pt; font-weight: bold; }
QLabel[title="h2"] { font-size: 20pt; font-weight: bold; }
QLabel[title="h3"] { font-size: 16pt; font-weight: bold; }
QLabel[title="h4"] { font-size: 14pt; font-weight: bold; }
QLabel[title="h5"] { font-size: 12pt; font-weight: bold; }
QLabel[title="h6"] { font-size: 11pt; font-weight: bold; }
QLabel[title="display"] { font-size: 28pt; font-weight: bold; }
QLabel[title="brand"] { font-size: 24pt; font-weight: 900; }
QLabel[textSize="small"] { font-size: 9pt; }
QLabel[textSize="large"] { font-size: 11pt; }
QLabel[textSize="xl"] { font-size: 13pt; }
QLabel[emphasis="bold"] { font-weight: bold; }
QLabel[emphasis="semibold"] { font-weight: 600; }
QLabel[emphasis="medium"] { font-weight: 500; }
QLabel[heading="section"] { color: {titleGreen}; font-weight: bold; }
QLabel[tone="heading"] { color: {titleGreen}; }
QLabel[tone="brand"] { color: {tableHeadingText}; }
QLabel[tone="strong"] { color: {strongText}; }
QLabel[tone="inactive"] { color: {inactive}; }

QFrame[card="true"] { background: {surface}; border: 1px solid {cardBorder}; border-radius: 16px; }
QFrame[card="true"] QLabel { border: none; background: transparent; }
QFrame[card="true"][activatable="true"]:hover { background: {background}; }
QFrame[divider="true"] { background: {cardBorder}; border: none; }

QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QDateEdit, QSpinBox, QDoubleSpinBox {
    background: {fieldFill}; border: 1px solid {fieldBorder}; border-radius: 12px; padding: 12px 16px;
    selection-background-color: {primary}; selection-color: {onPrimary};
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QDateEdit:focus,
QSpinBox:focus, QDoubleSpinBox:focus { border: 2px solid {primary}; padding: 11px 15px; }
QLineEdit:read-only { background: {surface}; }
QComboBox { padding-right: 36px; }
QComboBox:focus { padding-right: 35px; }
QComboBox::drop-down {
    subcontrol-origin: padding; subcontrol-position: center right; width: 32px; border: none; background: transparent;
}
QComboBox::down-arrow { image: url(:/theme/chevron-down.png); width: 12px; height: 12px; }
QLabel[fieldLabel="true"] { color: {fieldLabel}; font-weight: 600; }
QLabel[fieldError="true"] { color: {danger}; font-size: 9pt; }
QLabel[helpText="true"] { color: {fieldLabel}; font-size: 9pt; }

QPushButton {
    background: {primary}; color: {onPrimary}; font-size: 15pt; font-weight: bold; border: none;
    border-radius: 12px; padding: 16px 24px;
}
QPushButton:hover { background: {primaryHover}; }
QPushButton:disabled { background: {disabledFill}; color: {disabledText}; }
QPushButton[buttonSize="compact"] { font-size: 10pt; padding: 8px 18px; border-radius: 10px; }
QPushButton[buttonSize="medium"] { font-size: 11pt; padding: 10px 20px; border-radius: 12px; }
QPushButton[flat="true"], QToolButton { background: transparent; color: {onSurface}; font-size: 10pt; font-weight: normal; padding: 4px 8px; }
QPushButton[danger="true"] { background: {danger}; }
QPushButton[danger="true"]:hover { background: {dangerDark}; }
QPushButton[danger="true"]:disabled { background: {disabledFill}; color: {disabledText}; }
QPushButton[secondaryButton="true"] { background: transparent; color: {onSurface}; border: 1px solid {fieldBorder}; font-size: 11pt; padding: 8px 16px; }
QPushButton[secondaryButton="true"]:hover { background: {fieldFill}; }
QPushButton[secondaryButton="true"]:disabled { background: transparent; color: {disabledText}; }
QPushButton[variant="outlined"] {
    background: transparent; color: {titleGreen}; border: 1px solid {outline}; border-radius: 10px;
    font-size: 10pt; font-weight: 600; padding: 8px 14px;
}
QPushButton[variant="text"] {
    background: transparent; color: {titleGreen}; border: none; border-radius: 10px;
    font-size: 10pt; font-weight: 600; padding: 8px 10px;
}
QPushButton[variant="outlined"]:hover, QPushButton[variant="text"]:hover { background: {fieldFill}; }
QPushButton[variant="outlined"]:disabled, QPushButton[variant="text"]:disabled { background: transparent; color: {disabledText}; }
QPushButton[tile="true"] {
    background: {surface}; border: 1px solid {cardBorder}; border-radius: 16px; padding: 8px;
}
QPushButton[tile="true"]:hover { background: {background}; }
QPushButton[tile="true"] QLabel { background: transparent; color: {onSurface}; font-weight: 600; font-size: 11pt; }
QToolButton { border: none; border-radius: 8px; padding: 6px; }
QToolButton:hover { background: {cardBorder}; }
QToolButton:pressed { background: {fieldBorder}; }
QToolButton:disabled { background: transparent; color: {outline}; }

QTableView, QTableWidget { background: {surface}; border: 1px solid {cardBorder}; gridline-color: {cardBorder}; }
QHeaderView::section {
    background: {headingTint}; color: {tableHeadingText}; font-weight: bold; border: none;
    border-bottom: 1px solid {cardBorder}; padding: 8px 24px;
}
QTableView::item { padding: 0 24px; }
QTableView[dataTable="true"] { border: none; }
QTableView[dataTable="true"]::item { padding: 0 12px; border-bottom: 1px solid {cardBorder}; }
QTableView[dataTable="true"] QHeaderView::section { padding: 8px 12px; }
QTableView[dataTable="dense"] { border: none; }
QTableView[dataTable="dense"]::item { padding: 0 10px; border-bottom: 1px solid {cardBorder}; }
QTableView[dataTable="dense"] QHeaderView::section { padding: 8px 10px; }

QListWidget[results="true"] { background: transparent; border: none; outline: none; }
QListWidget[results="true"]::item { padding: 6px; border-radius: 8px; color: {onSurface}; }
QListWidget[results="true"]::item:hover { background: {fieldFill}; }
QListWidget[results="true"]::item:selected { background: {successTint}; color: {onSurface}; }
QListWidget[results="true"]::item:disabled { color: {inactive}; }
QFrame[popup="true"] { background: {surface}; border: 1px solid {cardBorder}; border-radius: 12px; }

QCalendarWidget QTableView { border: none; }
QCalendarWidget QTableView::item { padding: 0; }
QCalendarWidget QToolButton { padding: 2px 6px; }
QCalendarWidget QSpinBox { padding: 2px 6px; border-radius: 6px; }
QTabWidget::pane { border: none; }
QTabBar::tab {
    background: transparent; color: {fieldLabel}; border: none; border-bottom: 2px solid transparent;
    padding: 10px 16px; font-weight: 600;
}
QTabBar::tab:hover { color: {onSurface}; }
QTabBar::tab:selected { color: {titleGreen}; border-bottom: 2px solid {primary}; }

QProgressBar { background: {track}; border: none; border-radius: 3px; max-height: 6px; }
QProgressBar::chunk { background: {primary}; border-radius: 3px; }

QToolTip { background: {onSurface}; color: {surface}; border: none; padding: 4px 8px; }
QDialog { background: {surface}; }
QWidget[overlay="scrim"] { background: {scrim}; }
QFrame[overlayCard="true"] { background: {surface}; border-radius: 16px; }

QFrame#sidebar { background: {sidebar}; }
QFrame#sidebar QScrollArea, QFrame#sidebar QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QFrame#sidebar QFrame[divider="true"] { background: {sidebarSelected}; }
QPushButton[navEntry="top"], QPushButton[navEntry="child"] {
    text-align: left; border: none; border-radius: 8px; background: transparent; color: {onSidebarMuted};
    font-weight: normal; padding: 9px 12px; font-size: 10.5pt;
}
QPushButton[navEntry="child"] { padding: 7px 12px 7px 36px; font-size: 9.5pt; }
QPushButton[navEntry]:hover { background: {sidebarHover}; }
QPushButton[navEntry][selected="true"] { color: {onSidebar}; font-weight: 600; background: {sidebarSelected}; }
QPushButton#logoutButton {
    text-align: left; background: transparent; border: none; color: {onSidebarMuted}; font-size: 10pt;
    font-weight: normal; padding: 8px 4px;
}
QPushButton#logoutButton:hover { color: {onSidebar}; }
QLabel#footerOperator { color: {onSidebar}; font-weight: 600; padding-top: 6px; }
QLabel#footerDesk { color: {onSidebarMuted}; font-size: 9pt; }
QLabel#sidebarLogoText { color: {onSidebar}; }
QFrame#topBar { background: {surface}; border-bottom: 1px solid {fieldBorder}; }
QFrame#topBar QLabel { background: transparent; color: {titleGreen}; }
QLabel#pageTitleLabel { font-size: 18pt; font-weight: 600; }
QLabel#topBarOperator { font-weight: 600; }
QWidget#connectivityBanner[state="online"] { background: {success}; }
QWidget#connectivityBanner[state="offline"] { background: {dangerDeep}; }
QWidget#connectivityBanner[state="syncing"] { background: {warning}; }
QWidget#connectivityBanner QLabel { color: {onPrimary}; font-size: 12pt; background: transparent; }

QLabel#messageBar { color: {onPrimary}; background: transparent; padding: 14px 20px; font-size: 10pt; }
QPushButton#messageBarAction {
    color: {onPrimary}; background: transparent; border: none; font-weight: bold; font-size: 10pt; padding: 4px 8px;
}
)";

// The rules only the shell pages use.
constexpr auto kShellSheet = R"(
QFrame#sidebar QScrollBar:vertical { background: transparent; width: 6px; margin: 0; border: none; }
QFrame#sidebar QScrollBar::handle:vertical { background: {sidebarSelected}; border-radius: 3px; min-height: 24px; }
QFrame#sidebar QScrollBar::add-line:vertical, QFrame#sidebar QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }
QFrame#sidebar QScrollBar::add-page:vertical, QFrame#sidebar QScrollBar::sub-page:vertical { background: none; }
QScrollArea#loginScroll, QScrollArea#loginScroll > QWidget > QWidget { background: transparent; }
QLabel#loginLogo { background: {surface}; border-radius: 44px; color: {primary}; font-size: 34pt; font-weight: 900; }
QFrame#loginCard { background: {surface}; border-radius: 20px; border: 1px solid {cardBorder}; }
QFrame#loginCard QLabel { border: none; background: transparent; }
QPushButton#loginSubmit { font-size: 13pt; border-radius: 12px; padding: 0 24px; }
QPushButton#loginSubmit:disabled { background: {loginBusy}; color: {onPrimary}; }
)";

// The rules only the teller pages use.
constexpr auto kTellerSheet = R"(
QPushButton#printReceiptButton, QPushButton#downloadReceiptButton, QPushButton#trackingValidateCounter, QPushButton#retraitShowTracking {
    font-size: 11pt; padding: 10px 20px;
}
QFrame[situationTile="success"] { background: {tellerTileSuccess}; border-radius: 10px; }
QFrame[situationTile="danger"] { background: {tellerTileDanger}; border-radius: 10px; }
QFrame[situationTile="heading"] { background: {tellerTileHeading}; border-radius: 10px; }
QFrame[situationTile="muted"] { background: {tellerTileMuted}; border-radius: 10px; }
)";

// The rules only the vault pages use.
constexpr auto kVaultSheet = R"(
QPushButton#coffreMouvementSave { font-size: 11pt; padding: 10px 20px; border-radius: 12px; }
)";

// The rules only the transfers pages use.
constexpr auto kTransfersSheet = R"(
QPushButton#rejectionReasonConfirm { font-size: 11pt; padding: 10px 18px; }
QPushButton[transferDecision="approve"] { background: {success}; color: {onPrimary}; font-size: 11pt; padding: 10px 18px; }
QPushButton[transferDecision="approve"]:disabled { background: {successBorder}; }
QPushButton[transferDecision="reject"] {
    background: transparent; color: {dangerDeep}; border: 1px solid {dangerDeep}; font-size: 11pt; padding: 9px 18px;
}
QPushButton[transferDecision="reject"]:hover { background: {dangerTint}; }
QPushButton[transferDecision="reject"]:disabled { color: {dangerBorder}; border-color: {dangerBorder}; }
QPushButton[transferDecision="confirmReject"] { background: {dangerDeep}; }
QPushButton[transferDecision="confirmReject"]:hover { background: {dangerDark}; }
QDialog#odvPreviewDialog { background: {surface}; border: 1px solid {outline}; }
QFrame#virementFormBanner { background: {dangerTint}; border: 1px solid {dangerBorder}; border-radius: 12px; }
QFrame#virementFormBanner QLabel { color: {dangerDeep}; background: transparent; border: none; }
QLabel[infoCardTitle="chosen"] { color: {primary}; }
QLabel[infoCardTitle="empty"] { color: {disabledText}; }
QLabel#infoCardHint { color: {disabledText}; padding: 18px; }
QFrame#virementDropZone { border: 1px dashed {outline}; border-radius: 12px; background: {headingTint}; }
QFrame#virementDropZone[dragging="true"] { border: 2px dashed {primary}; background: {dropZoneActive}; }
QFrame#virementDropZone QStackedWidget { background: transparent; border: none; }
)";

// The rules only the cheques pages use.
constexpr auto kChequesSheet = R"(
QPushButton[chequeAction] {
    background: transparent; border: none; border-radius: 8px; font-size: 10pt; font-weight: 600; padding: 2px 6px;
}
QPushButton[chequeAction]:hover { background: {fieldFill}; }
QPushButton[chequeAction="encaisser"] { color: {tableHeadingText}; }
QPushButton[chequeAction="rejeter"] { color: {dangerDeep}; }
QPushButton[chequeAction="annuler"] { color: {fieldLabel}; }
QToolButton#chequeCopy { padding: 2px; border-radius: 6px; }
QFrame#encaissementChequeCard { border-radius: 12px; }
QFrame#encaissementChequeCard[notice="success"] { border: 1px solid {success}; }
QFrame#encaissementChequeCard[notice="warning"] { border: 1px solid {warning}; }
QFrame#encaissementChequeCard QLabel#encaissementChequeTitle { color: {onSurface}; font-weight: bold; }
QFrame#encaissementChequeCard QLabel#encaissementChequeSubtitle { color: {slateText}; }
)";

// The rules only the clients pages use.
constexpr auto kClientsSheet = R"(
QFrame[cardLine="true"] { border: none; border-bottom: 1px solid {cardBorder}; }
QFrame#errorCard[notice="danger"] { border: 1px solid {danger}; border-radius: 12px; }
/* "Supprimer" as tall as "Modifier" beside it. */
QWidget#ClientDetailPage QPushButton#deleteButton { font-size: 11pt; padding: 10px 20px; border-radius: 12px; }
)";

// The rules only the accounts pages use.
constexpr auto kAccountsSheet = R"(
QFrame#compteFormErrorCard { background: {dangerTint}; border: 1px solid {dangerMedium}; border-radius: 12px; }
QFrame#compteFormErrorCard QLabel { color: {dangerDark}; background: transparent; }
QFrame[card="true"] QLabel[stepBadge] { color: {onPrimary}; background: {inactive}; border-radius: 14px; font-weight: bold; }
QFrame[card="true"] QLabel[stepBadge="reached"] { background: {primary}; }
QPushButton#compteFormNext { font-size: 11pt; padding: 10px 20px; }
QLabel[stepItem] { color: {caption}; }
QLabel[stepItem="current"] { color: {titleGreen}; font-weight: bold; }
QFrame[personCard="true"] { background: {successTint}; border: 1px solid {successBorder}; border-radius: 12px; }
QFrame[personCard="true"] QLabel { background: transparent; border: none; }
QFrame#compteFormDocuments { border: 1px solid {fieldBorder}; border-radius: 12px; }
QFrame[documentCard="empty"] { background: {subtle}; border: 1px solid {fieldBorder}; border-radius: 12px; }
QFrame[documentCard="chosen"] { background: {successTint}; border: 1px solid {successVivid}; border-radius: 12px; }
QFrame[documentCard] QLabel { background: transparent; border: none; }
QFrame#compteDetailBalanceCard { background: {titleGreen}; border-radius: 16px; }
QFrame#compteDetailBalanceCard QLabel { color: {onPrimary}; background: transparent; }
QPushButton#compteDetailFermer {
    background: transparent; color: {danger}; border: 1px solid {danger}; font-size: 11pt; padding: 8px 16px;
}
QPushButton#compteDetailClearFilters { color: {danger}; border-color: {danger}; }
)";

// The rules only the credit pages use.
constexpr auto kCreditSheet = R"(
QScrollArea[plainScroll="true"], QScrollArea[plainScroll="true"] > QWidget > QWidget { background: transparent; }
QPushButton[filterChip="true"] {
    background: {surface}; color: {onSurface}; border: 1px solid {fieldBorder}; border-radius: 16px;
    padding: 6px 14px; font-size: 10pt; font-weight: 600;
}
QPushButton[filterChip="true"]:hover { background: {fieldFill}; }
QPushButton[filterChip="true"]:checked { background: {backgroundTint}; color: {tableHeadingText}; border-color: {primary}; }
QLabel[tone="purple"] { color: {purple}; }
QLabel[stepLabel] { font-size: 9pt; }
QLabel[stepLabel="done"] { color: {onSurface}; }
QLabel[stepLabel="todo"] { color: {faint}; }
QLabel[stepLabel="current"] { color: {success}; font-weight: bold; }
QLabel[stepLabel="rejected"] { color: {dangerDeep}; font-weight: bold; }
QFrame[stepLine="done"] { background: {success}; border: none; }
QFrame[stepLine="todo"] { background: {track}; border: none; }
QFrame#stepper QLabel[dotState] { color: {onPrimary}; border-radius: 16px; font-weight: bold; }
QFrame#stepper QLabel[dotState="done"], QFrame#stepper QLabel[dotState="current"] { background: {success}; }
QFrame#stepper QLabel[dotState="rejected"] { background: {dangerDeep}; }
QFrame#stepper QLabel[dotState="todo"] { background: {inactive}; }
QPushButton[decision] { color: {onPrimary}; font-size: 10pt; font-weight: 600; border-radius: 8px; padding: 8px 16px; }
QPushButton[decision="info"] { background: {info}; }
QPushButton[decision="success"] { background: {success}; }
QPushButton[decision="warning"] { background: {warning}; }
QPushButton[decision="danger"] { background: {dangerDeep}; }
QPushButton[decision]:disabled { background: {inactive}; color: {onPrimary}; }
QFrame[summaryChip] { border: none; border-radius: 10px; }
QFrame[summaryChip="warning"] { background: {warningTint}; }
QFrame[summaryChip="success"] { background: {successTint}; }
QFrame#observationsNote { background: {amberTint}; border: 1px solid {amberBorder}; border-radius: 8px; }
)";

// The rules only the reports pages use.
constexpr auto kReportsSheet = R"(
QLabel#brouillardArrow { font-size: 18pt; font-weight: bold; border-radius: 10px; }
QLabel#brouillardArrow[tone="danger"] { color: {danger}; background: {dangerTint}; }
QLabel#brouillardArrow[tone="success"] { color: {success}; background: {successTint}; }
QLabel#brouillardSection { margin-top: 4px; }
)";

// The rules only the admin pages use.
constexpr auto kAdminSheet = R"(
QPushButton#operateurPasswordButton { font-size: 10pt; padding: 8px 16px; }
QTableView#operateurTable::item:selected { background: {successTint}; color: {onSurface}; }
QFrame[card="true"] QLabel#operateurBadge {
    background: {success}; color: {onPrimary}; border-radius: 24px; font-size: 16pt; font-weight: bold;
}
QScrollArea#groupeRowsScroll, QWidget#groupeRows, QScrollArea#groupeDetailScroll, QWidget#groupeDetailBody {
    background: transparent; border: none;
}
QFrame[groupeRow="true"] { background: transparent; border: none; }
QFrame[groupeRow="true"][selected="true"] { background: {successTint}; }
QFrame[groupeRow="true"] QLabel[groupeBadge="true"] {
    background: {track}; color: {strongText}; border-radius: 17px; font-weight: bold;
}
QFrame[groupeRow="true"][selected="true"] QLabel[groupeBadge="true"] { background: {success}; color: {onPrimary}; }
QFrame[card="true"] QLabel[permissionChip="true"] {
    background: {fieldFill}; color: {onSurface}; border-radius: 12px; padding: 4px 10px; font-size: 9pt;
}
QLabel[struck="true"] { text-decoration: line-through; }
QFrame#groupeTotalAccessBox { border: 1px solid {successBorder}; }
QFrame#groupeDialogInfo { border: 1px solid {infoBorder}; }
QPushButton[variant="text"][tone="success"] { color: {success}; }
QPushButton[variant="text"][tone="danger"] { color: {danger}; }
QLabel#groupeTotalNotice { padding: 24px; }
QCheckBox[permissionLine="category"] { font-weight: bold; padding: 6px 0; }
QCheckBox[permissionLine="key"] { margin-left: 28px; padding: 2px 0; }
)";

// The rules only the sync pages use.
constexpr auto kSyncSheet = R"(
QLabel#syncTitle { font-size: 18pt; font-weight: bold; }
QLabel#syncStateLine { font-size: 12pt; font-weight: 600; color: {fieldLabel}; }
QLabel#syncStateLine[syncState="online"] { color: {success}; }
QLabel#syncStateLine[syncState="syncing"] { color: {warning}; }
QLabel#syncStateLine[syncState="offline"] { color: {dangerDeep}; }
QLabel#syncPendingCount { font-size: 28pt; font-weight: bold; color: {success}; }
QLabel#syncPendingCount[syncState="pending"] { color: {warning}; }
QLabel#syncPendingCount[syncState="unknown"] { color: {dangerDeep}; }
QLabel#syncLastTime { font-size: 13pt; font-weight: 600; color: {success}; }
QLabel#syncLastTime[syncState="never"] { font-weight: normal; color: {faint}; }
)";

// The rules of the shared controls.
constexpr auto kControlsSheet = R"(
)";

// Copies the text in one pass, swapping each {name} for its colour. With "a {primary} b" the first
// piece is "a ", the token spans offsets 2 to 11, and the tail from 11 is " b". Inserted colours
// are not scanned again. `text` is taken by value and stays alive to the end, which the views cut
// from it below rely on.
QString fill(QString text, const QHash<QString, QColor>& colours) {
    // The braces must hug a single word. In "QDialog { background: {surface}; }" only {surface}
    // matches, since the outer brace is followed by a space and the block holds more than word
    // characters. This is how CSS blocks and tokens can share braces; a block written as a lone
    // word without spaces would be taken for a token. Being static, the expression is built on the
    // first call and reused for every sheet.
    static const QRegularExpression token(QStringLiteral(R"(\{(\w+)\})"));
    QString out;
    // Offset in `text` just after the last token handled. Everything before it has already been
    // written to `out`, so each step copies only the gap between two tokens.
    qsizetype last = 0;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The gap is appended before the colour, which keeps the output in the order of the
        // source. Two tokens side by side give a gap of length 0 and append nothing.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const auto colour = colours.find(m.captured(1));
        // Each token used in a sheet needs an entry in the hash of styleSheet(). A misspelt name
        // stops a debug build here; where asserts are compiled out, the next line inserts nothing,
        // and the declaration is left without a value.
        Q_ASSERT(colour != colours.end());
        out += colour != colours.end() ? cssColor(*colour) : QString();
        last = m.capturedEnd();
    }
    // The text behind the last token. With no token at all `last` is still 0 and the whole sheet
    // is copied unchanged.
    out += QStringView(text).mid(last);
    return out;
}

}  // namespace

// These strings are a contract: widgets carry them in properties such as `tone`, `notice`, `chip`
// and `badge`, and styleSheet() writes them into the selectors. Renaming one here without changing
// the widgets that set it makes their rules stop matching without any error. The pointers refer to
// string literals, so callers may keep them.
const char* toneName(Tone tone) {
    switch (tone) {
    case Tone::neutral: return "neutral";
    case Tone::muted: return "muted";
    case Tone::caption: return "caption";
    case Tone::success: return "success";
    case Tone::danger: return "danger";
    case Tone::warning: return "warning";
    case Tone::info: return "info";
    case Tone::accent: return "accent";
    }
    // For a value outside the enum, for instance from a cast. Such a tone takes the neutral name,
    // in line with the grey fallback of toneSet().
    return "neutral";
}

// The reverse of toneName(), found by comparing with the name of each listed tone, so there is no
// second table to keep in step. The comparison is exact and case-sensitive: "danger" is found,
// "Danger" and an empty string are not.
std::optional<Tone> toneFromName(const QString& name) {
    for (Tone t : kTones)
        if (name == QLatin1String(toneName(t))) return t;
    // Not every `tone` value in the sheet is a Tone: "heading", "brand" and "purple" exist only as
    // label rules and end here. The caller picks the fallback; AppStyle paints a pill with such a
    // value as neutral.
    return std::nullopt;
}

// Writes a colour in a form Qt's style sheets can read. Both fill() and the generated tone rules
// go through it, so translucent colours work in either place.
QString cssColor(const QColor& c) {
    // The short #rrggbb form carries no alpha, so it is kept for fully opaque colours. Using it
    // for a tint would turn a 5% wash into the solid colour.
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    // Alpha is written as a fraction with two decimals: headingTint, an opaque primary at 0.05,
    // ends in "0.05)". Finer steps are lost, and anything under 0.005 becomes 0.00. The plain %4
    // formats without the user's locale, so the decimal mark stays a point and is not confused
    // with the commas between the values.
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 2);
}

// Scales the alpha the colour already has and does not replace it: an opaque colour with 0.15 ends
// at 0.15, one at 0.5 ends at 0.075. `alpha` should lie between 0 and 1 so the result stays in
// range. The colour is a copy, so the theme's own value is untouched.
QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

// Serves whatever is painted from palette roles and not from a sheet rule, such as parts the base
// style draws itself. The pairs follow the sheet, so a control looks alike whichever of the two
// colours it.
QPalette AppTheme::palette() const {
    const ThemeColors& k = colors;
    QPalette p;
    // setColor() without a group fills the active, inactive and disabled groups at once. The
    // disabled overrides at the end depend on that order.
    p.setColor(QPalette::Window, k.background);
    p.setColor(QPalette::WindowText, k.onSurface);
    p.setColor(QPalette::Base, k.surface);
    p.setColor(QPalette::AlternateBase, k.background);
    p.setColor(QPalette::Text, k.onSurface);
    p.setColor(QPalette::PlaceholderText, k.fieldLabel);
    p.setColor(QPalette::Button, k.surface);
    p.setColor(QPalette::ButtonText, k.onSurface);
    // The same pair the sheet gives text fields as selection colours, so selected text looks the
    // same in widgets the field rule does not name.
    p.setColor(QPalette::Highlight, k.primary);
    p.setColor(QPalette::HighlightedText, k.onPrimary);
    // Tooltips are inverted, with the normal text colour as ground and the surface colour as text,
    // just as the QToolTip rule in the sheet has them.
    p.setColor(QPalette::ToolTipBase, k.onSurface);
    p.setColor(QPalette::ToolTipText, k.surface);
    // Links inside rich text take their colour from this role; no rule in the sheets sets it.
    p.setColor(QPalette::Link, k.secondary);
    // These three must follow the calls without a group above, which would otherwise write the
    // normal text colour over them and make disabled controls look enabled.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, k.disabledText);
    p.setColor(QPalette::Disabled, QPalette::WindowText, k.disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, k.disabledText);
    return p;
}

// Builds the whole sheet anew on each call: the common rules, the page areas, then the generated
// tone rules. The hash below must know every {name} used in the fixed sheets, including mixed
// colours such as headingTint, which is primary at 0.05. Qt does not match property selectors
// again by itself when a property changes, so a widget whose `tone` or `selected` changes while
// shown has to be polished again.
QString AppTheme::styleSheet() const {
    const ThemeColors& k = colors;
    // Every colour of the theme by its name; then the colours that are no member.
    const QHash<QString, QColor> colours{
        {"primary", k.primary},
        {"primaryHover", k.primaryHover},
        {"onPrimary", k.onPrimary},
        {"secondary", k.secondary},
        {"onSecondary", k.onSecondary},
        {"tertiary", k.tertiary},
        {"surface", k.surface},
        {"onSurface", k.onSurface},
        {"background", k.background},
        {"backgroundTint", k.backgroundTint},
        {"subtle", k.subtle},
        {"cardBorder", k.cardBorder},
        {"fieldFill", k.fieldFill},
        {"fieldBorder", k.fieldBorder},
        {"outline", k.outline},
        {"track", k.track},
        {"fieldLabel", k.fieldLabel},
        {"caption", k.caption},
        {"faint", k.faint},
        {"disabledText", k.disabledText},
        {"disabledFill", k.disabledFill},
        {"inactive", k.inactive},
        {"strongText", k.strongText},
        {"slate", k.slate},
        {"slateDark", k.slateDark},
        {"slateFill", k.slateFill},
        {"slateText", k.slateText},
        {"titleGreen", k.titleGreen},
        {"tableHeadingText", k.tableHeadingText},
        {"sidebar", k.sidebar},
        {"onSidebar", k.onSidebar},
        {"onSidebarMuted", k.onSidebarMuted},
        {"sidebarSelected", k.sidebarSelected},
        {"sidebarHover", k.sidebarHover},
        {"success", k.success},
        {"successDark", k.successDark},
        {"successTint", k.successTint},
        {"successBorder", k.successBorder},
        {"successVivid", k.successVivid},
        {"danger", k.danger},
        {"dangerDeep", k.dangerDeep},
        {"dangerDark", k.dangerDark},
        {"dangerTint", k.dangerTint},
        {"dangerBorder", k.dangerBorder},
        {"dangerMedium", k.dangerMedium},
        {"warning", k.warning},
        {"warningDark", k.warningDark},
        {"warningTint", k.warningTint},
        {"warningBorder", k.warningBorder},
        {"amberTint", k.amberTint},
        {"amberBorder", k.amberBorder},
        {"info", k.info},
        {"infoDark", k.infoDark},
        {"infoTint", k.infoTint},
        {"infoBorder", k.infoBorder},
        {"blueDeep", k.blueDeep},
        {"purple", k.purple},
        {"purpleDeep", k.purpleDeep},
        {"messageError", k.messageError},
        {"messagePlain", k.messagePlain},
        {"scrim", k.scrim},
        {"shadow", k.shadow},
        {"shadowSoft", k.shadowSoft},
        {"shadowBrand", k.shadowBrand},
        {"focusRing", k.focusRing},
        {"focusRingOnDark", k.focusRingOnDark},
        {"headingTint", withAlpha(k.primary, 0.05)},
        // shell
        {"loginBusy", k.loginBusy},

        // teller
        {"tellerTileSuccess", withAlpha(k.success, 0.08)},
        {"tellerTileDanger", withAlpha(k.danger, 0.08)},
        {"tellerTileHeading", withAlpha(k.titleGreen, 0.08)},
        {"tellerTileMuted", withAlpha(k.slate, 0.08)},

        // vault

        // transfers
        {"dropZoneActive", withAlpha(k.primary, 0.12)},

        // cheques

        // clients

        // accounts

        // credit

        // reports

        // admin
        {"dismissScrim", k.dismissScrim},

        // sync

        // controls

    };
    // The common rules come first because of two selectors of equal weight the later one wins. A
    // button with both buttonSize="compact" and filterChip="true" gets the 6px 14px padding of the
    // credit sheet, not 8px 18px. Moving this line below the loop would reverse such cases.
    QString css = fill(QString::fromUtf8(kSheet), colours);
    for (const char* area : {kShellSheet, kTellerSheet, kVaultSheet, kTransfersSheet, kChequesSheet, kClientsSheet,
                             kAccountsSheet, kCreditSheet, kReportsSheet, kAdminSheet, kSyncSheet, kControlsSheet})
        css += fill(QString::fromUtf8(area), colours);
    // Per tone: the text colour, a tinted box ("notice") whose texts take the tone's dark colour, a
    // chip on the tint and a solid badge.
    for (Tone tone : kTones) {
        // One name serves four properties: `tone` for text, `notice` for boxes, `chip` and
        // `badge`. A widget picks the form by the property it sets and the colour by the value.
        const QString name = QString::fromLatin1(toneName(tone));
        // Tint, border and dark text for boxes and chips. Labels and badges below ask k.tone(tone)
        // for the strong colour instead.
        const ToneSet set = toneSet(k, tone);
        // Colours only the text. Inside a notice box the box's own label rule is more specific and
        // wins, so a label with a tone there still takes the dark text of the box.
        css += QStringLiteral("QLabel[tone=\"%1\"] { color: %2; }\n").arg(name, cssColor(k.tone(tone)));
        // Being later than the card rule and of equal weight, this takes over a frame that is both
        // card and notice: radius 8px instead of 16px and no border. Rules that also name an id
        // stay stronger even though they come earlier, which is how errorCard keeps its danger
        // border and encaissementChequeCard its success or warning border.
        css += QStringLiteral(
                   "QFrame[notice=\"%1\"] { background: %2; border: none; border-radius: 8px; }\n"
                   "QFrame[notice=\"%1\"] QLabel { color: %3; background: transparent; }\n")
                   .arg(name, cssColor(set.tint), cssColor(set.text));
        // Has to undo the look of a normal button, hence ground, border, radius and padding
        // together. It weighs the same as the general QPushButton:hover and :disabled rules and
        // comes later, so a chip keeps its tint in those states. The text colour is set on child
        // labels, because a chip's texts are QLabels inside the button.
        css += QStringLiteral(
                   "QPushButton[chip=\"%1\"] { background: %2; border: 1px solid %3; border-radius: 16px;"
                   " padding: 6px 12px; }\n"
                   "QPushButton[chip=\"%1\"] QLabel { color: %4; font-weight: 600; background: transparent; }\n")
                   .arg(name, cssColor(set.tint), cssColor(set.border), cssColor(set.text));
        // The second selector looks redundant but is needed for a badge inside a chip. There the
        // chip's label rule outweighs a plain QLabel[badge] and would leave it transparent with
        // dark text; naming the chip as well makes the badge rule the stronger one.
        // QPushButton[badge] is the same solid colour at button size, with a larger radius and
        // padding.
        css += QStringLiteral(
                   "QLabel[badge=\"%1\"], QPushButton[chip] QLabel[badge=\"%1\"] { background: %2; color: %3;"
                   " border-radius: 10px; font-size: 8pt; font-weight: bold; padding: 0 5px; }\n"
                   "QPushButton[badge=\"%1\"] { background: %2; color: %3; border-radius: 14px; padding: 5px 14px;"
                   " font-size: 9.5pt; font-weight: 600; }\n")
                   .arg(name, cssColor(k.tone(tone)), cssColor(k.onPrimary));
    }
    return css;
}

// Order matters: style, then palette, then sheet. The application takes ownership of the AppStyle,
// and the proxy takes ownership of its base, so neither is deleted here. AppStyle's constructor
// installs its event filter on qApp, so the application object must already exist; calling this
// again would build a new style.
void AppTheme::apply(QApplication& app) const {
    // One look on every platform: the sheet over the same base style.
    app.setStyle(new AppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Comes after setStyle(), because switching the style can put the application's palette back
    // to a default one.
    app.setPalette(palette());
    // With a sheet set, Qt handles the styled parts itself and passes the rest to the style below,
    // which is how AppStyle still gets to draw the pills and the rings of rows and tabs.
    app.setStyleSheet(styleSheet());
    // AppStyle::drawPrimitive() swallows the focus rectangle of every widget but item views and
    // tab bars. The ring for the others comes from here, so without this call keyboard users would
    // lose it on buttons.
    installKeyboardFocus(app);
}

}  // namespace veltra
