// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the read-outs: not a line edit's report of every new value,
// only the focused box, and that at most once a second with its latest value.
#include "monitor/ReadoutSpeech.h"
#include "monitor/ReadoutBox.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

struct Heard {
    QObject* object;
    QAccessible::Event type;
    QString text;
};
std::vector<Heard> heard;

// Stands for the screen reader: what passes the read-outs' filter arrives here.
void listen(QAccessibleEvent* event) {
    QString text;
    if (auto* update = dynamic_cast<QAccessibleTextUpdateEvent*>(event))
        text = update->textInserted();
    heard.push_back({event->object(), event->type(), text});
}

std::vector<Heard> heardOf(QObject* o) {
    std::vector<Heard> out;
    for (const Heard& h : heard)
        if (h.object == o) out.push_back(h);
    return out;
}

class ReadoutSpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener first, so that the filter passes on to it.
        QAccessible::installUpdateHandler(&listen);
        ReadoutSpeech::install();
        heard.clear();
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(focused);
        layout->addWidget(other);
        layout->addWidget(plain);
        focused->setReadOnly(true);
        other->setReadOnly(true);
        window.show();
        QApplication::setActiveWindow(&window);
        focused->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(focused->hasFocus());
    }

    void TearDown() override { QAccessible::installUpdateHandler(nullptr); }

    QWidget window;
    ReadoutBox* focused = new ReadoutBox;
    ReadoutBox* other = new ReadoutBox;
    QLineEdit* plain = new QLineEdit;
};

TEST_F(ReadoutSpeechTest, TheLineEditsOwnReportsOfAReadoutAreDroppedOthersPass) {
    for (QAccessible::Event type :
         {QAccessible::TextUpdated, QAccessible::TextInserted, QAccessible::TextRemoved,
          QAccessible::TextCaretMoved, QAccessible::ValueChanged}) {
        for (QWidget* w : {static_cast<QWidget*>(other), static_cast<QWidget*>(plain)}) {
            QAccessibleEvent event(w, type);
            ReadoutSpeech::filter(&event);
        }
    }
    EXPECT_TRUE(heardOf(other).empty());
    EXPECT_EQ(heardOf(plain).size(), 5u);
    // A read-out's other news (its focus, say) still reach the screen reader.
    QAccessibleEvent focus(other, QAccessible::Focus);
    ReadoutSpeech::filter(&focus);
    EXPECT_EQ(heardOf(other).size(), 1u);
}

TEST_F(ReadoutSpeechTest, OnlyTheFocusedReadoutSpeaksAtMostOnceASecondEndingOnItsLatestValue) {
    for (int k = 1; k <= 8; ++k) {
        focused->setText(QString::number(k * 1.5, 'f', 2));
        other->setText(QString::number(k));
    }
    auto spoken = heardOf(focused);
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(spoken[0].text, QStringLiteral("1.50"));
    // Once the pause is over, the value it held back and nothing more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardOf(focused).size() >= 2; }, 5000));
    spoken = heardOf(focused);
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[1].text, QStringLiteral("12.00"));
    EXPECT_TRUE(heardOf(other).empty());
}

} // namespace
