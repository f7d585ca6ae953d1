#pragma once
// The home page: greeting, open desk, pending synchronisation count and the quick actions.
#include "models/guichet.h"
#include "models/operateur.h"
#include "providers/async_value.h"
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class DashboardPage : public QWidget {
    Q_OBJECT
public:
    DashboardPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // "Operateur" without an operator; first and last name (each when present and not empty)
    // joined by a space; else the login.
    static QString _operateurDisplayName(const std::optional<Operateur>& operateur);
    // Tiles per row for the grid's available width.
    static int _columnsFor(int width);

    int columns() const { return _columns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _render();
    void _layoutTiles();
    void _navigate(const QString& route);

    Container& _container;
    QLabel* _greeting;
    QLabel* _deskStatus;
    QPushButton* _pendingChip;
    QLabel* _pendingBadge;
    QLabel* _pendingLabel;
    QWidget* _grid;
    QGridLayout* _gridLayout;
    QList<QWidget*> _tiles;
    QPushButton* _deskTile;
    QLabel* _deskTileIcon;
    QLabel* _deskTileLabel;
    QWidget* _deskSection;
    QLabel* _deskIndex;
    QLabel* _deskOpened;
    QLabel* _deskBalance;
    int _columns = 0;
    std::shared_ptr<AsyncValueHolder<qint64>> _pendingCount;
};

}  // namespace veltra
