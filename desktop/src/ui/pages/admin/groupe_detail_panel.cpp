/*
 * Builds the whole view of one group in the constructor, from a single reading of its Json. The
 * head line gives the code, description, operator count and action buttons, which call the
 * callbacks handed in by the owner. Below it, a scroll area shows either a total-access box, when
 * the abilities contain "*", or the permission catalogue sorted into categories with something
 * granted and categories with nothing. The panel has no update method, so showing another group or
 * new data means building a new one.
 */
#include "ui/pages/admin/groupe_detail_panel.h"

#include "ui/controls/card.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/status_pill.h"
#include "ui/pages/admin/admin_widgets.h"
#include "ui/pages/admin/groupe_map.h"
#include "ui/theme/style_properties.h"
#include "utils/permission_catalogue.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra::admin {
namespace {

QToolButton* actionButton(IconId icon, const QColor& colour, const QString& tooltip, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(veltra::icon(icon, colour, 20));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// The group is read only during construction and no reference to it is kept. The callbacks are
// copied into the button connections, so the caller's own function objects need not outlive the
// call.
GroupeDetailPanel::GroupeDetailPanel(const Json& groupe, std::function<void()> onEdit, std::function<void()> onDelete,
                                     std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("groupeDetailPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const ThemeColors& k = AppTheme::theme.colors;
    auto* card = new Card(this);
    outer->addWidget(card);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);

    const QString code = groupeCode(groupe);
    const qint64 count = operateursCount(groupe);

    // Head line.
    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* codeLabel = new QLabel(code, card);
    codeLabel->setObjectName(QStringLiteral("groupeDetailCode"));
    setTextStyle(codeLabel, {.title = "h3"});
    names->addWidget(codeLabel);
    // Without a description no label is made, so the head line keeps no empty row under the code.
    if (const auto description = groupeDescription(groupe)) {
        auto* descriptionLabel = new QLabel(*description, card);
        descriptionLabel->setObjectName(QStringLiteral("groupeDetailDescription"));
        descriptionLabel->setWordWrap(true);
        setTone(descriptionLabel, Tone::muted);
        names->addWidget(descriptionLabel);
    }
    head->addLayout(names, 1);
    // French keeps the singular for 0 and 1, hence the test on 2: "0 opérateur", "1 opérateur", "2
    // opérateurs".
    auto* countChip =
        new StatusPill(QString::number(count) + QStringLiteral(" opérateur") + (count >= 2 ? QStringLiteral("s") : QString()),
                       Tone::success, card);
    countChip->setObjectName(QStringLiteral("groupeDetailCount"));
    head->addWidget(countChip, 0, Qt::AlignVCenter);
    head->addSpacing(8);
    auto* refresh =
        actionButton(IconId::refresh, k.fieldLabel, QStringLiteral("Actualiser"), QStringLiteral("groupeRefreshButton"), card);
    auto* edit = actionButton(IconId::edit, k.success, QStringLiteral("Modifier"), QStringLiteral("groupeEditButton"), card);
    head->addWidget(refresh);
    head->addWidget(edit);
    // Calling an empty std::function throws, so each button tests its callback first. An owner can
    // pass an empty one, and the button then does nothing.
    connect(refresh, &QToolButton::clicked, this, [onRefresh] {
        if (onRefresh) onRefresh();
    });
    connect(edit, &QToolButton::clicked, this, [onEdit] {
        if (onEdit) onEdit();
    });
    // The managers' group is never deleted from here; a group in use cannot be.
    if (code != QStringLiteral("GERANT")) {
        // With 3 operators the button stays visible but is greyed and disabled, and its tooltip
        // gives the reason. With 0 it is red and calls onDelete. Any confirmation is left to that
        // callback, as the click goes straight to it.
        const bool deletable = count == 0;
        auto* remove = actionButton(
            IconId::trash, deletable ? k.danger : k.faint,
            deletable ? QStringLiteral("Supprimer") : QStringLiteral("Impossible — des opérateurs utilisent ce groupe"),
            QStringLiteral("groupeDeleteButton"), card);
        remove->setEnabled(deletable);
        head->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [onDelete] {
            if (onDelete) onDelete();
        });
    }
    layout->addLayout(head);

    layout->addWidget(makeDivider(card));

    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("groupeDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("groupeDetailBody"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    const QStringList keys = groupeAbilities(groupe);
    // "*" wins over whatever else is in the list: with "*" and some single keys, only the
    // total-access box is shown and the keys are not listed.
    if (keys.contains(QStringLiteral("*"))) {
        auto* box = new QFrame(body);
        box->setObjectName(QStringLiteral("groupeTotalAccessBox"));
        box->setProperty("notice", QStringLiteral("success"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(16, 14, 16, 14);
        row->addWidget(makeIconLabel(IconId::shield, k.success, 28, box));
        auto* text = new QLabel(QStringLiteral("Accès total — toutes les fonctionnalités sont autorisées."), box);
        text->setObjectName(QStringLiteral("groupeTotalAccessText"));
        text->setWordWrap(true);
        text->setProperty("emphasis", QStringLiteral("semibold"));
        row->addWidget(text, 1);
        col->addWidget(box);
    } else {
        // Names of the categories with nothing granted, put aside during the loop so that they
        // come after all the granted ones, still in catalogue order.
        QStringList empty;
        for (const PermissionCategory& category : permissionCategories()) {
            // The loop walks the catalogue, not the group's list, so chips follow the catalogue's
            // order and a key that no category lists gets no chip. For example, with categories A
            // {a1, a2} and B {b1} and a group holding only a2, A gets a heading with one chip and
            // B goes to the struck-out list.
            QStringList granted;
            for (const QString& key : category.keys)
                if (keys.contains(key)) granted << key;
            if (granted.isEmpty()) {
                empty << category.name;
                continue;
            }
            auto* name = new QLabel(category.name, body);
            name->setObjectName(QStringLiteral("groupeGrantedCategory_") + category.name);
            setTextStyle(name, {.emphasis = "bold", .tone = Tone::success});
            col->addWidget(name);
            auto* chips = new QWidget(body);
            chips->setObjectName(QStringLiteral("groupeChips_") + category.name);
            auto* flow = new FlowLayout(chips, 8, 8);
            for (const QString& key : granted) {
                auto* keyChip = new QLabel(permissionLabel(key), chips);
                keyChip->setProperty("permissionChip", true);
                keyChip->setObjectName(QStringLiteral("groupeChip_") + key);
                flow->addWidget(keyChip);
            }
            col->addWidget(chips);
        }
        // The extra gap separates the two lists, and is left out when each category has something
        // granted.
        if (!empty.isEmpty()) {
            col->addSpacing(12);
            for (const QString& category : empty) {
                auto* row = new QHBoxLayout;
                row->setSpacing(8);
                row->addWidget(makeIconLabel(IconId::blocked, k.faint, 16, body));
                auto* name = new QLabel(category, body);
                name->setObjectName(QStringLiteral("groupeBlockedCategory_") + category);
                setTone(name, Tone::neutral);
                name->setProperty("struck", true);
                row->addWidget(name, 1);
                col->addLayout(row);
            }
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading over the
    // panel.
    col->addStretch();
    // Called once the body has its layout: QScrollArea does not show a widget whose layout is
    // added after setWidget().
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
}

}  // namespace veltra::admin
