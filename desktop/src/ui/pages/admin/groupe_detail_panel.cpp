#include "ui/pages/admin/groupe_detail_panel.h"

#include "ui/pages/admin/admin_widgets.h"
#include "ui/pages/admin/groupe_map.h"
#include "utils/permission_catalogue.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra::admin {
namespace {

const QColor kGreen(0x38, 0x8E, 0x3C);
const QColor kRed(0xE5, 0x39, 0x35);
const QColor kGrey(0x9E, 0x9E, 0x9E);

QToolButton* actionButton(AdminIcon icon, const QColor& colour, const QString& tooltip, const QString& name,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(adminIcon(icon, colour, 20));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

GroupeDetailPanel::GroupeDetailPanel(const Json& groupe, std::function<void()> onEdit, std::function<void()> onDelete,
                                     std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("groupeDetailPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(this);
    card->setProperty("card", true);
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
    codeLabel->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; border: none;"));
    names->addWidget(codeLabel);
    if (const auto description = groupeDescription(groupe)) {
        auto* descriptionLabel = new QLabel(*description, card);
        descriptionLabel->setObjectName(QStringLiteral("groupeDetailDescription"));
        descriptionLabel->setWordWrap(true);
        descriptionLabel->setStyleSheet(QStringLiteral("color: #64748B; border: none;"));
        names->addWidget(descriptionLabel);
    }
    head->addLayout(names, 1);
    auto* countChip = chip(QString::number(count) + QStringLiteral(" opérateur") + (count >= 2 ? QStringLiteral("s") : QString()),
                           QColor(0xE8, 0xF5, 0xE9), QColor(0x2E, 0x7D, 0x32), card);
    countChip->setObjectName(QStringLiteral("groupeDetailCount"));
    head->addWidget(countChip, 0, Qt::AlignVCenter);
    head->addSpacing(8);
    auto* refresh = actionButton(AdminIcon::refresh, QColor(0x64, 0x74, 0x8B), QStringLiteral("Actualiser"),
                                 QStringLiteral("groupeRefreshButton"), card);
    auto* edit = actionButton(AdminIcon::pencil, kGreen, QStringLiteral("Modifier"), QStringLiteral("groupeEditButton"), card);
    head->addWidget(refresh);
    head->addWidget(edit);
    connect(refresh, &QToolButton::clicked, this, [onRefresh] { if (onRefresh) onRefresh(); });
    connect(edit, &QToolButton::clicked, this, [onEdit] { if (onEdit) onEdit(); });
    // The managers' group is never deleted from here; a group in use cannot be.
    if (code != QStringLiteral("GERANT")) {
        const bool deletable = count == 0;
        auto* remove = actionButton(AdminIcon::trash, deletable ? kRed : kGrey,
                                    deletable ? QStringLiteral("Supprimer")
                                              : QStringLiteral("Impossible — des opérateurs utilisent ce groupe"),
                                    QStringLiteral("groupeDeleteButton"), card);
        remove->setEnabled(deletable);
        head->addWidget(remove);
        connect(remove, &QToolButton::clicked, this, [onDelete] { if (onDelete) onDelete(); });
    }
    layout->addLayout(head);

    auto* line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #EDF2F7;"));
    layout->addWidget(line);

    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("groupeDetailBody"));
    body->setStyleSheet(QStringLiteral("QWidget#groupeDetailBody { background: transparent; }"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    const QStringList keys = groupeAbilities(groupe);
    if (keys.contains(QStringLiteral("*"))) {
        auto* box = new QFrame(body);
        box->setObjectName(QStringLiteral("groupeTotalAccessBox"));
        box->setStyleSheet(QStringLiteral("QFrame#groupeTotalAccessBox { background: #E8F5E9; border: 1px solid #A5D6A7; border-radius: 8px; }"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(16, 14, 16, 14);
        row->addWidget(iconLabel(AdminIcon::shield, kGreen, 28, box));
        auto* text = new QLabel(QStringLiteral("Accès total — toutes les fonctionnalités sont autorisées."), box);
        text->setObjectName(QStringLiteral("groupeTotalAccessText"));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: #2E7D32; font-weight: 600; background: transparent; border: none;"));
        row->addWidget(text, 1);
        col->addWidget(box);
    } else {
        QStringList empty;
        for (const PermissionCategory& category : permissionCategories()) {
            QStringList granted;
            for (const QString& key : category.keys)
                if (keys.contains(key)) granted << key;
            if (granted.isEmpty()) {
                empty << category.name;
                continue;
            }
            auto* name = new QLabel(category.name, body);
            name->setObjectName(QStringLiteral("groupeGrantedCategory_") + category.name);
            name->setStyleSheet(QStringLiteral("color: #388E3C; font-weight: bold; border: none;"));
            col->addWidget(name);
            auto* chips = new QWidget(body);
            chips->setObjectName(QStringLiteral("groupeChips_") + category.name);
            auto* flow = new FlowLayout(chips, 8, 8);
            for (const QString& key : granted) {
                auto* keyChip = chip(permissionLabel(key), QColor(0xF1, 0xF5, 0xF9), QColor(0x1A, 0x1C, 0x1E), chips);
                keyChip->setObjectName(QStringLiteral("groupeChip_") + key);
                flow->addWidget(keyChip);
            }
            col->addWidget(chips);
        }
        if (!empty.isEmpty()) {
            col->addSpacing(12);
            for (const QString& category : empty) {
                auto* row = new QHBoxLayout;
                row->setSpacing(8);
                row->addWidget(iconLabel(AdminIcon::blocked, kGrey, 16, body));
                auto* name = new QLabel(category, body);
                name->setObjectName(QStringLiteral("groupeBlockedCategory_") + category);
                name->setStyleSheet(QStringLiteral("color: #9E9E9E; text-decoration: line-through; border: none;"));
                row->addWidget(name, 1);
                col->addLayout(row);
            }
        }
    }
    col->addStretch();
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
}

}  // namespace veltra::admin
