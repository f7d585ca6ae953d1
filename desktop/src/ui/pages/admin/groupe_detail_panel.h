#pragma once
// The read-only view of one permission group: head line with its actions, then its keys by
// category (or total access) and the categories it has nothing of.
#include "models/json.h"

#include <QWidget>

#include <functional>

namespace veltra::admin {

class GroupeDetailPanel : public QWidget {
    Q_OBJECT
public:
    GroupeDetailPanel(const Json& groupe, std::function<void()> onEdit, std::function<void()> onDelete,
                      std::function<void()> onRefresh, QWidget* parent = nullptr);
};

}  // namespace veltra::admin
