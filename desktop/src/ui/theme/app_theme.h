#pragma once
// The application's one light theme: every colour of the UI named once by what it is for, the
// semantic tones, and the style sheet and palette built from them.
#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

class QApplication;

namespace veltra {

// What a text, icon or pill says; the sheet styles `tone="<name>"` with the tone's colour.
enum class Tone { neutral, muted, caption, success, danger, warning, info, accent };

struct ThemeColors {
    // Brand and surfaces.
    QColor primary{0x14, 0xC5, 0x07};  // brand green: primary buttons, spinners, field focus, accent tone
    QColor primaryHover{0x12, 0xB3, 0x06};
    QColor onPrimary{0xFF, 0xFF, 0xFF};
    QColor secondary{0x23, 0x86, 0xED};  // links, the update icon, blue figures of the cheque pages
    QColor onSecondary{0xFF, 0xFF, 0xFF};
    QColor tertiary{0xFE, 0xCD, 0x37};
    QColor surface{0xFF, 0xFF, 0xFF};         // cards, dialogs, tables, top bar
    QColor onSurface{0x1A, 0x1C, 0x1E};       // body text
    QColor background{0xF8, 0xFA, 0xFB};      // page background, hover of cards and tiles
    QColor backgroundTint{0xE6, 0xF5, 0xE5};  // brand green at 5 % over the background (login gradient)
    QColor subtle{0xFA, 0xFA, 0xFA};          // fill of an unchosen choice card, a switch's knob
    // Lines and fields.
    QColor cardBorder{0xED, 0xF2, 0xF7};   // card borders, dividers, row rules, hover of icon buttons
    QColor fieldFill{0xF1, 0xF5, 0xF9};    // input fill, hover of text buttons and result rows
    QColor fieldBorder{0xE2, 0xE8, 0xF0};  // input borders, the top bar's rule
    QColor outline{0xCB, 0xD5, 0xE1};      // outlined buttons' border, disabled icons
    QColor track{0xE0, 0xE0, 0xE0};        // progress tracks, steps not reached
    // Secondary texts.
    QColor fieldLabel{0x64, 0x74, 0x8B};    // muted tone: field labels, row labels, icons inside fields
    QColor caption{0x75, 0x75, 0x75};       // caption tone: counts, empty-list texts, error details
    QColor faint{0x9E, 0x9E, 0x9E};         // neutral tone: empty-state drawings, unknown states, "Jamais"
    QColor disabledText{0x94, 0xA3, 0xB8};  // disabled texts, placeholder drawings
    QColor disabledFill{0xE2, 0xE8, 0xF0};  // disabled buttons
    QColor inactive{0xBD, 0xBD, 0xBD};      // items that cannot be chosen, an idle switch's track
    QColor strongText{0x42, 0x42, 0x42};    // dark grey figures
    QColor slate{0x60, 0x7D, 0x8B};         // neutral drawings (documents, counters)
    QColor slateDark{0x54, 0x6E, 0x7A};     // text of the neutral chip
    QColor slateFill{0xEC, 0xEF, 0xF1};     // background of the neutral chip
    QColor slateText{0x47, 0x55, 0x69};     // secondary line of a cheque
    // Headings.
    QColor titleGreen{0x1B, 0x5E, 0x20};        // the frame's page title, section titles, text buttons
    QColor tableHeadingText{0x0B, 0x6B, 0x04};  // table headings, the greeting, a chosen filter chip
    // The frame's sidebar.
    QColor sidebar{0x0E, 0x3B, 0x12};
    QColor onSidebar{0xFF, 0xFF, 0xFF};
    QColor onSidebarMuted{0xFF, 0xFF, 0xFF, 178};  // menu entries not selected, the footer's second line
    QColor sidebarSelected{0xFF, 0xFF, 0xFF, 38};  // selected entry, rules
    QColor sidebarHover{0xFF, 0xFF, 0xFF, 20};
    // States: the tone colour, a darker text on its tint, the tint and a border for the tint.
    QColor success{0x38, 0x8E, 0x3C};
    QColor successDark{0x2E, 0x7D, 0x32};
    QColor successTint{0xE8, 0xF5, 0xE9};
    QColor successBorder{0xA5, 0xD6, 0xA7};
    QColor successVivid{0x66, 0xBB, 0x6A};  // border of a chosen card
    QColor danger{0xE5, 0x39, 0x35};        // error texts, debit amounts, destructive buttons
    QColor dangerDeep{0xD3, 0x2F, 0x2F};    // offline strip and state, red pills
    QColor dangerDark{0xC6, 0x28, 0x28};
    QColor dangerTint{0xFF, 0xEB, 0xEE};
    QColor dangerBorder{0xEF, 0x9A, 0x9A};
    QColor dangerMedium{0xE5, 0x73, 0x73};  // border of a page's error card
    QColor warning{0xF5, 0x7C, 0x00};
    QColor warningDark{0xE6, 0x51, 0x00};
    QColor warningTint{0xFF, 0xF3, 0xE0};
    QColor warningBorder{0xFF, 0xCC, 0x80};
    QColor amberTint{0xFF, 0xF8, 0xE1};  // notes and deferred schedule rows
    QColor amberBorder{0xFF, 0xE0, 0x82};
    QColor info{0x19, 0x76, 0xD2};
    QColor infoDark{0x0D, 0x47, 0xA1};
    QColor infoTint{0xE3, 0xF2, 0xFD};
    QColor infoBorder{0x90, 0xCA, 0xF9};
    QColor blueDeep{0x15, 0x65, 0xC0};  // the new-customer tile
    QColor purple{0x7B, 0x1F, 0xA2};
    QColor purpleDeep{0x6A, 0x1B, 0x9A};  // the new-account tile
    // Floating messages.
    QColor messageError{0xF4, 0x43, 0x36};
    QColor messagePlain{0x32, 0x32, 0x32};
    // Overlays and shadows.
    QColor scrim{0x00, 0x00, 0x00, 110};  // behind a dialog drawn over its page
    QColor shadow{0x00, 0x00, 0x00, 40};
    QColor shadowSoft{0x0F, 0x17, 0x2A, 25};
    QColor shadowBrand{0x14, 0xC5, 0x07, 50};
    // Colours of the shell pages.
    QColor loginBusy{0x5F, 0xD6, 0x55};  // the sign-in button while signing in

    // Colours of the teller pages.

    // Colours of the vault pages.

    // Colours of the transfers pages.

    // Colours of the cheques pages.

    // Colours of the clients pages.

    // Colours of the accounts pages.

    // Colours of the credit pages.

    // Colours of the reports pages.

    // Colours of the admin pages.
    QColor dismissScrim{0x00, 0x00, 0x00, 138};  // behind an operator's form

    // Colours of the sync pages.

    // Colours of the controls pages.

    // Keyboard focus: a ring that stands out on light surfaces, and the one used on the sidebar.
    QColor focusRing{0x0B, 0x57, 0xD0};
    QColor focusRingOnDark{0xFF, 0xFF, 0xFF};

    // The colour of a tone's text and icons.
    constexpr QColor tone(Tone t) const {
        switch (t) {
        case Tone::neutral: return faint;
        case Tone::muted: return fieldLabel;
        case Tone::caption: return caption;
        case Tone::success: return success;
        case Tone::danger: return danger;
        case Tone::warning: return warning;
        case Tone::info: return info;
        case Tone::accent: return primary;
        }
        return onSurface;
    }
};

// "success", "danger"...: the value of the `tone` property the sheet styles.
const char* toneName(Tone tone);
// A tone from its name; none for another text.
std::optional<Tone> toneFromName(const QString& name);

class AppTheme {
public:
    static const AppTheme theme;

    ThemeColors colors;

    QPalette palette() const;
    QString styleSheet() const;
    // Installs the application style (focus ring, pills, keyboard), the palette and the sheet.
    void apply(QApplication& app) const;
};

// "#RRGGBB" or "rgba(r, g, b, a)" for style sheets.
QString cssColor(const QColor& c);
// `c` with its opacity multiplied by `alpha` (0..1).
QColor withAlpha(QColor c, double alpha);

}  // namespace veltra
