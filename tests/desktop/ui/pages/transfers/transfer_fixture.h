#pragma once
// The transfer and vault pages in a window of their own, on the shared page-test graph.
#include "desktop/ui/ui_fixture.h"

namespace veltra::test {

inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" | ").toStdString(); }

struct TransferFixture : UiFixture {};

}  // namespace veltra::test
