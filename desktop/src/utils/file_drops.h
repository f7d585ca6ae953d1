#pragma once
// Files dropped on the program's window, as the engine's drop-target plug-in reports them. Pages
// that accept drops connect to `filesDropped` while they are shown.
#include "providers/container.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace veltra {

class FileDrops : public QObject {
    Q_OBJECT
public:
    void report(const QStringList& paths) { emit filesDropped(paths); }

signals:
    void filesDropped(const QStringList& paths);
};

inline const Provider<FileDrops> fileDropsProvider{"fileDropsProvider", [](Container&) { return std::make_shared<FileDrops>(); }};

}  // namespace veltra
