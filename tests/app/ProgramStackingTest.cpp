// SPDX-License-Identifier: GPL-3.0-or-later
// The built program under a real window manager: boxes stack above the window they belong to,
// and windows do not fall behind the ones they took the operator from.
#include "ProgramOnDesktop.h"

using namespace tamrix;
using fakes::DesktopSession;

namespace {

class Stacking : public fakes::ProgramOnDesktop {};

} // namespace

TEST_F(Stacking, TheMainWindowIsManagedAndActive) {
    startSim();
    startProgram();
    const auto main = mainWindowOnline();
    ASSERT_TRUE(main) << shot("main");
    EXPECT_TRUE(main->types.contains(QStringLiteral("NORMAL")));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.activeWindow() == main->id; }));
}
