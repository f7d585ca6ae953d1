#pragma once
// A short status in a pill: the text in the tone's colour on the tone's tint, fully rounded.
#include "ui/theme/app_theme.h"

#include <QLabel>

namespace veltra {

class StatusPill : public QLabel {
    Q_OBJECT
public:
    StatusPill(const QString& text, Tone tone, QWidget* parent = nullptr);
    void setTone(Tone tone);
    Tone tone() const { return _tone; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone _tone;
};

}  // namespace veltra
