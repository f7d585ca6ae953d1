#pragma once
// The application's one light theme: the colours that carry meaning, and the style sheet and palette
// built from them.
#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

namespace veltra {

struct ThemeColors {
    QColor primary{0x14, 0xC5, 0x07};          // brand green
    QColor onPrimary{Qt::white};
    QColor secondary{0x23, 0x86, 0xED};
    QColor onSecondary{Qt::white};
    QColor tertiary{0xFE, 0xCD, 0x37};
    QColor error{0xE5, 0x39, 0x35};
    QColor surface{Qt::white};
    QColor onSurface{0x1A, 0x1C, 0x1E};
    QColor background{0xF8, 0xFA, 0xFB};
    QColor cardBorder{0xED, 0xF2, 0xF7};
    QColor fieldFill{0xF1, 0xF5, 0xF9};
    QColor fieldBorder{0xE2, 0xE8, 0xF0};
    QColor fieldLabel{0x64, 0x74, 0x8B};
    QColor tableHeadingText{0x0B, 0x6B, 0x04};
    // Frame colours.
    QColor sidebar{0x0E, 0x3B, 0x12};
    QColor titleGreen{0x1B, 0x5E, 0x20};
    QColor warning{0xF5, 0x7C, 0x00};
    QColor success{0x38, 0x8E, 0x3C};
    QColor danger{0xD3, 0x2F, 0x2F};
    QColor errorMessage{0xF4, 0x43, 0x36};
};

class AppTheme {
public:
    static const AppTheme theme;

    ThemeColors colors;

    QPalette palette() const;
    QString styleSheet() const;
    // Installs the palette and the style sheet on the application.
    void apply(QApplication& app) const;
};

// "#RRGGBB" or "rgba(r, g, b, a)" for style sheets.
QString cssColor(const QColor& c);

}  // namespace veltra
