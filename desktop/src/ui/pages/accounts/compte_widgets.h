#pragma once
// Pieces shared by the account pages: the load-failure block and cards.
#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace veltra {

// After a failed load: an error icon, a title, the error's text in grey and a retry button.
class LoadFailureBlock : public QWidget {
    Q_OBJECT
public:
    LoadFailureBlock(const QString& title, const QString& retryLabel, std::function<void()> onRetry,
                     QWidget* parent = nullptr);
    void setDetail(const QString& text);

private:
    QLabel* _detail;
};

// A glyph drawn as an icon (buttons and field decorations).
QIcon makeGlyphIcon(const QString& glyph, const QColor& color);

// Small line icons drawn for the account pages (no emoji font is needed).
enum class DrawnGlyph { lock, eye, person, folder, document, clip, trash, save, calendar };
QPixmap drawnPixmap(DrawnGlyph glyph, const QColor& color, int size = 20);
QIcon drawnIcon(DrawnGlyph glyph, const QColor& color, int size = 20);
// A label showing a drawn glyph.
QLabel* glyphLabel(DrawnGlyph glyph, const QColor& color, QWidget* parent, int size = 20);

// A white card with rounded corners.
QFrame* makeCard(QWidget* parent);

}  // namespace veltra
