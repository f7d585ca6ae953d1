/*
 * Sets dynamic properties and restyles the widget, since Qt does not re-evaluate a sheet's
 * property selectors when a value changes.
 */
#include "ui/theme/style_properties.h"

#include <QStyle>
#include <QWidget>

namespace veltra {

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
    // An unchanged value returns early, so repeated calls do not restyle the whole subtree.
    if (!widget || widget->property(name) == value) return;
    widget->setProperty(name, value);
    // Rules such as `QFrame[notice="success"] QLabel` also style the children.
    QList<QWidget*> targets{widget};
    targets += widget->findChildren<QWidget*>();
    for (QWidget* w : targets) {
        QStyle* style = w->style();
        style->unpolish(w);
        style->polish(w);
        w->update();
    }
}

void setTone(QWidget* widget, Tone tone) { setStyleProperty(widget, "tone", QString::fromLatin1(toneName(tone))); }

}  // namespace veltra
