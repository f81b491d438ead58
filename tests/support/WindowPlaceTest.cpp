// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WindowPlace.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Two screens side by side, the right one smaller and lower.
const QList<QRect> Screens = {QRect(0, 0, 1280, 1000), QRect(1280, 200, 800, 600)};

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

} // namespace

TEST(WindowPlace, AWindowIsFittedWhollyOntoTheScreenItIsMostOn) {
    const struct {
        QRect wanted, fitted;
    } cases[] = {
        {{100, 80, 900, 700}, {100, 80, 900, 700}},      // on the screen: kept
        {{-300, -50, 900, 700}, {0, 0, 900, 700}},       // over the top left edge
        {{900, 500, 900, 700}, {380, 300, 900, 700}},    // mostly on the first screen
        {{1800, 150, 500, 400}, {1580, 200, 500, 400}},  // mostly on the second
        {{1300, 250, 1000, 900}, {1280, 200, 800, 600}}, // larger than its screen
        {{5000, 5000, 900, 700}, {380, 300, 900, 700}},  // on no screen: the first one
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(fitOnScreen(c.wanted, Screens)), text(c.fitted)) << text(c.wanted);
    EXPECT_EQ(text(fitOnScreen({5000, 5000, 10, 10}, {})), text({5000, 5000, 10, 10}));
}

TEST(WindowPlace, ADialogIsCentredOnItsOwnerAndKeptOnTheScreen) {
    // Owner in the middle; owner at the screen's edge, where the centred dialog would stick out.
    EXPECT_EQ(text(centredOn({200, 100, 800, 600}, {400, 300}, Screens)),
              text({400, 250, 400, 300}));
    EXPECT_EQ(text(centredOn({-200, 800, 600, 400}, {500, 350}, Screens)),
              text({0, 650, 500, 350}));
}
