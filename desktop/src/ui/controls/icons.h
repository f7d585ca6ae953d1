#pragma once
// The program's icons, drawn by the program on a 24-unit grid (no icon font and no symbol glyph,
// which come out as empty boxes where a font lacks them), in any colour, cached.
#include "ui/theme/app_theme.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace veltra {

enum class IconId {
    // Actions.
    search,
    refresh,
    sync,
    close,
    check,
    plus,
    edit,
    trash,
    copy,
    download,
    upload,
    print,
    save,
    camera,
    clip,
    logout,
    settings,
    back,
    chevronLeft,
    chevronRight,
    chevronDown,
    arrowUp,
    arrowDown,
    // States.
    warning,
    error,
    info,
    hourglass,
    blocked,
    cloud,
    cloudCheck,
    cloudOff,
    wifi,
    wifiOff,
    // Things.
    lock,
    lockOpen,
    eye,
    eyeOff,
    at,
    calendar,
    clock,
    hash,
    idCard,
    document,
    folder,
    receipt,
    book,
    list,
    dashboard,
    pointOfSale,
    person,
    personAdd,
    people,
    building,
    wallet,
    swap,
    transfer,
    payments,
    creditScore,
    books,
    requestPage,
    calculator,
    bank,
    savings,
    chart,
    adminPanel,
    manageAccounts,
    shield,
    balance,
};

// The icon in `color`, `size` pixels square (drawn for high-density screens too).
QPixmap iconPixmap(IconId id, const QColor& color, int size = 20, qreal devicePixelRatio = 2.0);
QIcon icon(IconId id, const QColor& color, int size = 20);
QIcon icon(IconId id, Tone tone, int size = 20);
// The icon centred on a rounded square of its colour at 12 % (dashboard tiles, dialog headers).
QPixmap iconTile(IconId id, const QColor& color, int size = 56, int iconSize = 28, qreal radius = 12);

// The first small set, kept under its own names.
enum class LineIcon { lock, eye, eyeOff, search, at };
QIcon lineIcon(LineIcon kind, const QColor& color, int size = 20);

}  // namespace veltra
