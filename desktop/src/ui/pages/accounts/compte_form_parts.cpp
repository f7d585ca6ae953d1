#include "ui/pages/accounts/compte_form_parts.h"

#include "models/json_reader.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/theme/app_theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

QLabel* formFieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("fieldLabel", true);
    return label;
}

void showFieldError(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
}

QComboBox* formCombo(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(220);
    return box;
}

QLineEdit* formLineEdit(const QString& name, QWidget* parent, const QString& hint) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    return field;
}

std::optional<QString> comboValue(const QComboBox* box) {
    if (box->currentIndex() < 0) return std::nullopt;
    const QVariant v = box->currentData();
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

QFrame* makePersonCard(const QString& name, const QString& subtitle, QToolButton* close, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setProperty("personCard", true);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(12, 8, 8, 8);
    auto* icon = makeIconLabel(IconId::person, AppTheme::theme.colors.titleGreen, 22, card);
    auto* texts = new QVBoxLayout;
    auto* title = makeLabel(name, card, {.emphasis = "semibold"});
    title->setObjectName(QStringLiteral("personCardName"));
    auto* sub = makeLabel(subtitle, card, {.tone = Tone::caption});
    sub->setObjectName(QStringLiteral("personCardCode"));
    texts->addWidget(title);
    texts->addWidget(sub);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    if (close) {
        close->setParent(card);
        close->setIcon(veltra::icon(IconId::close, AppTheme::theme.colors.titleGreen, 18));
        layout->addWidget(close);
    }
    return card;
}

Json personCode(const Json& result) {
    const Json* code = json::member(result, "CodeClient");
    return code ? *code : Json(nullptr);
}

}  // namespace veltra
