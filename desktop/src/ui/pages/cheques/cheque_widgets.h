#pragma once
// Small pieces shared by the cheque-book and cheque pages: cards, pills, glyph buttons and text
// fields with a label, a character counter and a validation message.
#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QToolButton;

namespace veltra::cheque {

inline const QColor kGreen{0x38, 0x8E, 0x3C};
inline const QColor kRed{0xD3, 0x2F, 0x2F};
inline const QColor kOrange{0xF5, 0x7C, 0x00};
inline const QColor kBlue{0x23, 0x86, 0xED};
inline const QColor kGrey{0x64, 0x74, 0x8B};
inline const QColor kAccent{0x14, 0xC5, 0x07};

// A white card with rounded corners.
QFrame* card(QWidget* parent, const QString& objectName = {});
// A pill-shaped label: the text in `color` on the same colour at 15 % opacity.
QLabel* pill(const QString& text, const QColor& color, QWidget* parent, const QString& objectName = QStringLiteral("statusPill"));
// Small line icons drawn by hand (the emoji glyphs are missing from the bundled fonts).
enum class DrawnIcon { copy, person, payments, save, receipt };
QIcon drawnIcon(DrawnIcon kind, const QColor& color, int size = 18);
QPixmap drawnPixmap(DrawnIcon kind, const QColor& color, int size);

// An icon drawn from a glyph.
QIcon glyphIcon(const QString& glyph, const QColor& color, int pixelSize = 18);
// A borderless glyph button with a tooltip.
QToolButton* glyphButton(const QString& glyph, const QString& tooltip, const QString& objectName, QWidget* parent);
// showError for a page's load: a failure that arrives while the page is still being built (a
// local read fails at once) is presented once the page is on screen.
void presentLoadError(QWidget* page, const std::exception_ptr& error);

// Takes every item out of the layout and deletes its widgets later.
void clearLayout(QLayout* layout);

// A labelled line edit; `maxLength` characters at most as typed (a longer text set by the
// program stays whole), with a counter "n/max" under it.
class TextField : public QWidget {
    Q_OBJECT
public:
    TextField(const QString& label, const QString& objectName, std::optional<int> maxLength = std::nullopt,
              QWidget* parent = nullptr);
    QLineEdit* edit() const { return _edit; }
    QString text() const;
    void setText(const QString& text);
    // Shows the message under the field, or hides it for none; answers whether it passed.
    bool setError(const std::optional<QString>& message);
    std::optional<QString> error() const { return _errorText; }

signals:
    void edited(const QString& text);

private:
    void _updateCounter();

    QLineEdit* _edit;
    QLabel* _error;
    QLabel* _counter = nullptr;
    std::optional<int> _maxLength;
    std::optional<QString> _errorText;
    QString _lastText;
};

}  // namespace veltra::cheque
