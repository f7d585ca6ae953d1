/*
 * Shows the form step where supporting documents are attached to an account, one card per document
 * type. A static table gives the types, their order and their titles; the constructor builds the
 * cards from it, and _buildCard records each one's widgets in _cards. The step holds no files
 * itself: its buttons emit pickRequested or removeRequested with the type, and showDocuments then
 * updates the cards from the list it is given.
 */
#include "ui/pages/accounts/compte_form_documents_step.h"

#include "ui/controls/card.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/status_pill.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veltra {

namespace {

struct DocumentType {
    const char* key;
    const char* title;
};
// The order here is the order of the cards and of documentTypes. Keys are read as Latin-1 and also
// end up in object names, so they stay plain ASCII; titles hold accents and are read as UTF-8.
const DocumentType kDocumentTypes[] = {
    {"identite", "CNI ou autre pièce d’identité"},
    {"photo", "Photo d’identité"},
    {"signature", "Spécimen de signature"},
    {"residence", "Justificatif de localisation"},
};

}  // namespace

QStringList CompteDocumentsStep::documentTypes() {
    QStringList types;
    for (const DocumentType& t : kDocumentTypes) types << QString::fromLatin1(t.key);
    return types;
}

// An unknown type is returned unchanged, so the caller still gets a text to show.
QString CompteDocumentsStep::documentTitle(const QString& type) {
    for (const DocumentType& t : kDocumentTypes) {
        if (type == QLatin1String(t.key)) return QString::fromUtf8(t.title);
    }
    return type;
}

CompteDocumentsStep::CompteDocumentsStep(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    _noOwner = makeLabel(QStringLiteral("Sélectionnez le titulaire à l’étape précédente pour afficher les documents à joindre."),
                         this, {.tone = Tone::caption});
    _noOwner->setObjectName(QStringLiteral("compteFormNoOwnerDocuments"));
    _noOwner->setWordWrap(true);
    l->addWidget(_noOwner);

    _section = new QFrame(this);
    _section->setObjectName(QStringLiteral("compteFormDocuments"));
    auto* s = new QVBoxLayout(_section);
    s->setContentsMargins(16, 12, 16, 12);
    auto* head = new QHBoxLayout;
    auto* icon = makeIconLabel(IconId::folder, AppTheme::theme.colors.slateDark, 24, _section);
    auto* texts = new QVBoxLayout;
    texts->addWidget(makeLabel(QStringLiteral("Pièces justificatives du particulier"), _section, {.emphasis = "bold"}));
    texts->addWidget(makeLabel(QStringLiteral("Facultatives · PDF, JPG ou PNG · 5 Mo maximum par fichier"), _section,
                               {.tone = Tone::caption}));
    auto* chip = new StatusPill(QStringLiteral("Facultatif"), Tone::muted, _section);
    head->addWidget(icon);
    head->addLayout(texts, 1);
    head->addWidget(chip, 0, Qt::AlignTop);
    s->addLayout(head);
    s->addWidget(makeDivider(_section));
    auto* cards = new QGridLayout;
    cards->setSpacing(12);
    int index = 0;
    for (const DocumentType& type : kDocumentTypes) {
        // Two cards per row: index 2, the signature, goes to row 1, column 0.
        cards->addWidget(_buildCard(QString::fromLatin1(type.key), QString::fromUtf8(type.title), _section), index / 2,
                         index % 2);
        ++index;
    }
    s->addLayout(cards);
    s->addWidget(
        makeLabel(QStringLiteral("Les fichiers sélectionnés seront envoyés avec le compte."), _section, {.tone = Tone::caption}));
    l->addWidget(_section);
    l->addStretch();
}

// Builds one card and ties it to its type, which ends the object names and is sent with the
// signals. File name, button caption and status icon stay unset here, so showDocuments must run
// before the card reads properly.
QFrame* CompteDocumentsStep::_buildCard(const QString& type, const QString& title, QWidget* parent) {
    Card entry;
    entry.type = type;
    entry.card = new QFrame(parent);
    entry.card->setObjectName(QStringLiteral("documentCard_") + type);
    entry.card->setProperty("documentCard", QStringLiteral("empty"));
    auto* l = new QVBoxLayout(entry.card);
    l->setContentsMargins(12, 10, 12, 10);
    auto* head = new QHBoxLayout;
    entry.icon = new QLabel(entry.card);
    entry.icon->setFixedWidth(24);
    head->addWidget(entry.icon);
    head->addWidget(makeLabel(title, entry.card, {.emphasis = "semibold"}), 1);
    l->addLayout(head);
    l->addWidget(makeLabel(QStringLiteral("Un document · PDF, JPG ou PNG"), entry.card, {.tone = Tone::caption}));
    auto* fileRow = new QHBoxLayout;
    entry.clip = makeIconLabel(IconId::clip, AppTheme::theme.colors.slate, 14, entry.card);
    entry.fileName = new QLabel(entry.card);
    entry.fileName->setObjectName(QStringLiteral("documentFile_") + type);
    entry.fileName->setTextFormat(Qt::PlainText);
    entry.fileName->setMinimumWidth(40);
    // Ignoring the label's own width keeps a long file name from widening the card; it is cut
    // instead, down to 40 pixels at least.
    entry.fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileRow->addWidget(entry.clip);
    fileRow->addWidget(entry.fileName, 1);
    l->addLayout(fileRow);
    auto* buttons = new QHBoxLayout;
    entry.pick = new QPushButton(entry.card);
    entry.pick->setObjectName(QStringLiteral("documentPick_") + type);
    entry.pick->setProperty("secondaryButton", true);
    entry.remove = makeIconButton(IconId::trash, QStringLiteral("Retirer"), QStringLiteral("documentRemove_") + type, entry.card);
    entry.remove->setIcon(icon(IconId::trash, AppTheme::theme.colors.danger));
    buttons->addWidget(entry.pick);
    buttons->addWidget(entry.remove);
    buttons->addStretch();
    l->addLayout(buttons);
    // The type is captured by value, because the parameter is a reference that need not last until
    // a click.
    connect(entry.pick, &QPushButton::clicked, this, [this, type] { emit pickRequested(type); });
    connect(entry.remove, &QToolButton::clicked, this, [this, type] { emit removeRequested(type); });
    // The entry is copied, but it holds plain pointers to widgets that belong to the card frame,
    // so the copy refers to the same widgets.
    _cards << entry;
    return entry.card;
}

// Sets the whole step from its arguments, so callers pass the complete list of (type, file name)
// pairs each time; a type left out goes back to the empty look. Without an owner the hint replaces
// the cards.
void CompteDocumentsStep::showDocuments(bool hasOwner, const QList<QPair<QString, QString>>& chosenFiles, bool submitting) {
    _noOwner->setVisible(!hasOwner);
    _section->setVisible(hasOwner);
    for (const Card& card : _cards) {
        // The first pair with the card's type wins, and pairs of an unknown type are ignored. With
        // only ("photo", "a.png") in the list, the photo card shows "a.png" and the other three
        // "Aucun fichier choisi".
        auto it = std::find_if(chosenFiles.begin(), chosenFiles.end(), [&card](const auto& d) { return d.first == card.type; });
        const bool chosen = it != chosenFiles.end();
        card.icon->setPixmap(chosen ? iconPixmap(IconId::check, AppTheme::theme.colors.success, 18)
                                    : iconPixmap(IconId::document, AppTheme::theme.colors.slate, 18));
        setStyleProperty(card.card, "documentCard", chosen ? QStringLiteral("chosen") : QStringLiteral("empty"));
        card.clip->setVisible(chosen);
        card.fileName->setText(chosen ? it->second : QStringLiteral("Aucun fichier choisi"));
        // The tooltip gives the full name, which the narrow label may cut off.
        card.fileName->setToolTip(chosen ? it->second : QString());
        card.pick->setText(chosen ? QStringLiteral("Remplacer") : QStringLiteral("Parcourir"));
        // During submission the files can be neither replaced nor removed, so the selection stays
        // as it was when sending began.
        card.pick->setEnabled(!submitting);
        card.remove->setVisible(chosen);
        card.remove->setEnabled(!submitting);
    }
}

}  // namespace veltra
