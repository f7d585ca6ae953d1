#pragma once
// What the shell reads and writes of the open teller desk and of the connectivity state, and the
// graph entries it takes the server client and the repositories from. The object graph gives the
// application's sources; tests give their own.
#include "models/guichet.h"
#include "providers/abstract_providers.h"
#include "providers/container.h"

#include <QObject>
#include <QString>

#include <optional>

namespace veltra {

enum class ConnectivityStatus { online, offline, syncing };

class ShellSources : public QObject {
    Q_OBJECT
public:
    // The operator's open desk (the open-desk holder).
    virtual std::optional<Guichet> openDesk() const = 0;
    virtual void setOpenDesk(std::optional<Guichet> desk) = 0;
    void clearOpenDesk() { setOpenDesk(std::nullopt); }
    // None while the state has given no value yet, or when it failed.
    virtual std::optional<ConnectivityStatus> connectivity() const = 0;

signals:
    void openDeskChanged();
    void connectivityChanged();
};

// Sources whose values are set directly.
class SettableShellSources : public ShellSources {
    Q_OBJECT
public:
    std::optional<Guichet> openDesk() const override { return _desk; }
    void setOpenDesk(std::optional<Guichet> desk) override {
        _desk = std::move(desk);
        emit openDeskChanged();
    }
    std::optional<ConnectivityStatus> connectivity() const override { return _state; }
    void setConnectivity(std::optional<ConnectivityStatus> state) {
        _state = state;
        emit connectivityChanged();
    }

private:
    std::optional<Guichet> _desk;
    std::optional<ConnectivityStatus> _state;
};

inline const Provider<ShellSources> shellSourcesProvider{
    "shellSourcesProvider", [](Container&) -> std::shared_ptr<ShellSources> { return std::make_shared<SettableShellSources>(); }};

// The entries the shell reads for the server client, the sign-in and the open desk: the bound
// abstract entries, which give the same instances as the desktop graph's.
inline const auto& shellApiClientProvider = apiClientProvider;
inline const auto& shellAuthRepositoryProvider = authRepositoryProvider;
inline const auto& shellGuichetRepositoryProvider = guichetRepositoryProvider;

}  // namespace veltra
