#pragma once
// The application style under the sheet: what a sheet cannot draw (the ring of a focused row or tab,
// fully rounded pills) and no Tab stop on a scroll area. The ring over other widgets is
// keyboard_focus's. Installed once with the sheet by AppTheme::apply.
#include <QPointer>
#include <QProxyStyle>

class QEvent;

namespace veltra {

class AppStyle : public QProxyStyle {
public:
    // A pill's background, in the tint of the widget's `tone` property.
    static constexpr PrimitiveElement PE_StatusPill = PrimitiveElement(PE_CustomBase + 1);

    explicit AppStyle(QStyle* base = nullptr);
    ~AppStyle() override;

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

    // The focus ring inside `rect`, in the theme's focus colour (white on a dark surface).
    static void drawFocusRing(QPainter* painter, const QRectF& rect, qreal radius, bool onDark);
    // Whether focus last moved by keyboard in the widget's window: rings show only then.
    static bool keyboardFocusShown(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _focusIn(QWidget* widget, Qt::FocusReason reason);
    void _setKeyboardMode(QWidget* window, bool on);
};

}  // namespace veltra
