/*
 * Checks how the container builds, shares and releases what providers describe. Abstract providers
 * fail with their own name until they are bound, a binding leads two providers to one object, and
 * state providers tell their watchers about a change. The order of release is read from a log that
 * the test objects write as they are destroyed.
 */
#include "providers/abstract_providers.h"
#include "providers/session_providers.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {
// Adds its name to the log when destroyed, so the log shows the order of release. The log is held
// by plain pointer and must outlive the object.
struct Counter {
    explicit Counter(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ~Counter() { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};
std::vector<std::string> disposed;
const Provider<Counter> firstProvider{"first", [](Container&) { return std::make_shared<Counter>(&disposed, "first"); }};
const Provider<Counter> secondProvider{"second", [](Container& c) {
                                           // Reading first inside this recipe makes it a
                                           // dependency that is complete before second exists. It
                                           // therefore has to be released after second.
                                           c.read(firstProvider);
                                           return std::make_shared<Counter>(&disposed, "second");
                                       }};

struct Base {
    virtual ~Base() = default;
};
struct Impl : Base {};
// Given a name but no recipe, so it cannot produce a value until bind points it at another
// provider.
const Provider<Base> abstractBase{"abstractBase"};
const Provider<Impl> implProvider{"implProvider", [](Container&) { return std::make_shared<Impl>(); }};
}  // namespace

TEST(Container, UnboundAbstractProvidersFailWithTheirNames) {
    Container c;
    const std::pair<const ProviderBase*, std::function<void()>> reads[] = {
        {&apiClientProvider, [&] { c.readShared(apiClientProvider); }},
        {&authRepositoryProvider, [&] { c.readShared(authRepositoryProvider); }},
        {&clientRepositoryProvider, [&] { c.readShared(clientRepositoryProvider); }},
        {&compteRepositoryProvider, [&] { c.readShared(compteRepositoryProvider); }},
        {&transactionRepositoryProvider, [&] { c.readShared(transactionRepositoryProvider); }},
        {&virementRepositoryProvider, [&] { c.readShared(virementRepositoryProvider); }},
        {&guichetRepositoryProvider, [&] { c.readShared(guichetRepositoryProvider); }},
    };
    for (const auto& [provider, read] : reads) {
        try {
            read();
            // Reached when the read did not throw, which would otherwise go unnoticed.
            ADD_FAILURE() << provider->name();
        } catch (const UnimplementedError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(provider->name()) + " must be overridden at app level");
        }
    }
}

TEST(Container, BindingGivesTheSameInstance) {
    Container c;
    c.bind(abstractBase, implProvider);
    Base* viaAbstract = &c.read(abstractBase);
    EXPECT_EQ(viaAbstract, static_cast<Base*>(&c.read(implProvider)));
    EXPECT_EQ(&c.read(abstractBase), viaAbstract);
}

TEST(Container, BuildsOnceAndDisposesInReverseOrder) {
    disposed.clear();
    {
        Container c;
        Counter* second = &c.read(secondProvider);
        EXPECT_EQ(second, &c.read(secondProvider));
        c.dispose();
        EXPECT_EQ(disposed, (std::vector<std::string>{"second", "first"}));
    }
    // The container is gone by now, and the log still has two entries: its destructor released
    // nothing a second time after dispose.
    EXPECT_EQ(disposed.size(), 2u);
}

TEST(Container, SessionHoldersStartEmptyAndNotify) {
    Container c;
    EXPECT_EQ(c.read(currentOperateurProvider), std::nullopt);
    EXPECT_TRUE(c.read(currentAbilitiesProvider).isEmpty());
    EXPECT_EQ(c.read(authTokenProvider), std::nullopt);
    int changes = 0;
    QObject context;
    c.state(currentAbilitiesProvider).watch(&context, [&] { ++changes; });
    c.set(currentAbilitiesProvider, QStringList{"*"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c.read(currentAbilitiesProvider), QStringList{"*"});
}
