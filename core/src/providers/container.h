#pragma once
// The object graph's container: named recipes (providers) built at their first read and kept,
// abstract providers bound to concrete ones, state holders that notify their watchers.
#include <QObject>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace veltra {

class Container;

// Reading an abstract provider that was never bound.
class UnimplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ProviderBase {
public:
    explicit constexpr ProviderBase(const char* name) : _name(name) {}
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;
    const char* name() const { return _name; }

private:
    const char* _name;
};

// A named recipe for one object of type T; without a recipe it is abstract and must be bound.
template <class T>
class Provider : public ProviderBase {
public:
    using Factory = std::function<std::shared_ptr<T>(Container&)>;
    explicit Provider(const char* name, Factory factory = {}) : ProviderBase(name), _factory(std::move(factory)) {}
    const Factory& factory() const { return _factory; }

private:
    Factory _factory;
};

// Emits `changed` whenever its holder's value is set.
class StateNotifier : public QObject {
    Q_OBJECT
signals:
    void changed();
};

template <class T>
class StateHolder {
public:
    explicit StateHolder(T initial) : _value(std::move(initial)) {}
    const T& value() const { return _value; }
    void set(T value) {
        _value = std::move(value);
        emit notifier.changed();
    }
    // Watchers connect with a context object, so they disconnect when it dies.
    template <class Fn>
    QMetaObject::Connection watch(const QObject* context, Fn&& fn) {
        return QObject::connect(&notifier, &StateNotifier::changed, context, std::forward<Fn>(fn));
    }
    StateNotifier notifier;

private:
    T _value;
};

template <class T>
class StateProvider : public ProviderBase {
public:
    StateProvider(const char* name, std::function<T()> initial) : ProviderBase(name), _initial(std::move(initial)) {}
    T initial() const { return _initial(); }

private:
    std::function<T()> _initial;
};

class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container() { dispose(); }

    template <class T>
    T& read(const Provider<T>& p) {
        return *readShared(p);
    }

    template <class T>
    std::shared_ptr<T> readShared(const Provider<T>& p) {
        if (auto it = _objects.find(&p); it != _objects.end()) return std::static_pointer_cast<T>(it->second);
        typename Provider<T>::Factory factory;
        if (auto o = _recipes.find(&p); o != _recipes.end()) {
            factory = [recipe = o->second](Container& c) { return std::static_pointer_cast<T>(recipe(c)); };
        } else {
            factory = p.factory();
        }
        if (!factory) throw UnimplementedError(std::string(p.name()) + " must be overridden at app level");
        if (!_building.insert(&p).second) throw std::logic_error(std::string("cycle while building ") + p.name());
        std::shared_ptr<T> object;
        try {
            object = factory(*this);
        } catch (...) {
            _building.erase(&p);
            throw;
        }
        _building.erase(&p);
        _objects[&p] = object;
        _order.push_back(&p);
        return object;
    }

    // The abstract provider gives exactly the concrete provider's instance.
    template <class A, class C>
    void bind(const Provider<A>& abstract, const Provider<C>& concrete) {
        static_assert(std::is_base_of_v<A, C> || std::is_same_v<A, C>);
        const Provider<C>* target = &concrete;
        _recipes[&abstract] = [target](Container& c) -> std::shared_ptr<void> {
            return std::static_pointer_cast<A>(c.readShared(*target));
        };
    }

    // Replaces a recipe (tests give fakes this way); must happen before the first read.
    template <class T>
    void override(const Provider<T>& p, typename Provider<T>::Factory factory) {
        _recipes[&p] = [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> { return factory(c); };
    }
    template <class T>
    void override(const Provider<T>& p, std::shared_ptr<T> instance) {
        override<T>(p, [instance](Container&) { return instance; });
    }

    template <class T>
    StateHolder<T>& state(const StateProvider<T>& p) {
        if (auto it = _objects.find(&p); it != _objects.end()) return *std::static_pointer_cast<StateHolder<T>>(it->second);
        auto holder = std::make_shared<StateHolder<T>>(p.initial());
        _objects[&p] = holder;
        _order.push_back(&p);
        return *holder;
    }
    template <class T>
    const T& read(const StateProvider<T>& p) {
        return state(p).value();
    }
    template <class T>
    void set(const StateProvider<T>& p, T value) {
        state(p).set(std::move(value));
    }

    bool isBuilt(const ProviderBase& p) const { return _objects.count(&p) != 0; }

    // Forgets the built object: the next read builds it anew.
    void invalidate(const ProviderBase& p) {
        if (_objects.erase(&p)) std::erase(_order, &p);
    }

    // Releases every object, the last built first.
    void dispose() {
        while (!_order.empty()) {
            const ProviderBase* p = _order.back();
            _order.pop_back();
            auto it = _objects.find(p);
            if (it == _objects.end()) continue;
            auto object = std::move(it->second);
            _objects.erase(it);
            object.reset();
        }
    }

private:
    std::unordered_map<const ProviderBase*, std::shared_ptr<void>> _objects;
    std::unordered_map<const ProviderBase*, std::function<std::shared_ptr<void>(Container&)>> _recipes;
    std::vector<const ProviderBase*> _order;
    std::unordered_set<const ProviderBase*> _building;
};

}  // namespace veltra
