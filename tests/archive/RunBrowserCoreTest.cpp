// SPDX-License-Identifier: GPL-3.0-or-later
// What the run browser shows, without its window: the list's search and sort, the range
// statistics, and runs laid over each other.
#include "BrowserFixture.h"
#include "ScratchDir.h"
#include "archive/core/RunListModel.h"
#include "archive/core/RunOverlay.h"
#include "archive/core/RunStatistics.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// 21 readings, every half second from 0 to 10 s with both ends included. The counts and indices in
// the tests below rest on this spacing.
std::vector<ReadingRow> fixtureReadings(const FixtureRun& f) {
    std::vector<ReadingRow> out;
    for (int n = 0; n <= 20; ++n) out.push_back(fixtureReading(f, n * 0.5));
    return out;
}

// Whatever is left out stays empty or an invalid date, and so does not narrow the search.
RunFilter filterOf(const QString& text, const QString& film = {}, const QString& material = {},
                   const QDateTime& since = {}, const QDateTime& until = {}) {
    RunFilter f;
    f.text = text;
    f.film = film;
    f.material = material;
    f.since = since;
    f.until = until;
    return f;
}

// Reads the text as the list displays it, row by row, so the result shows the order as well as the
// content.
QStringList column(const RunListModel& m, int c) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) out << m.data(m.index(r, c)).toString();
    return out;
}

class RunListTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = dir.path(QStringLiteral("Runs.sqlite"));
        ASSERT_EQ(makeFixtureArchive(path), QString());
        ASSERT_EQ(store.open(path, RunStore::Access::Read), QString());
    }
    // Declared before the store, so the store is destroyed first, while the folder its file lies
    // in still exists.
    ScratchDir dir;
    RunStore store;
};

} // namespace

TEST_F(RunListTest, SearchesByTextFilmMaterialAndDates) {
    RunListModel model(store);
    model.reload();
    EXPECT_EQ(column(model, RunListModel::Film), (QStringList{"TI2", "GOLD", "ALU1", "ALU1"}));
    EXPECT_EQ(column(model, RunListModel::Duration).front(), "0:00:10");
    EXPECT_EQ(column(model, RunListModel::FinalThickness).front(), "0.000");
    EXPECT_EQ(column(model, RunListModel::End).front(), "imported");

    struct Case {
        RunFilter filter;
        QStringList operators; // newest first
    };
    // In UTC, so the date cases come out the same in any time zone.
    auto day = [](int d, int h) { return QDateTime(QDate(2026, 3, d), QTime(h, 0), Qt::UTC); };
    // Words are found in any order and in either case, and all of them must be there: "GOOD
    // baseline" finds the note "baseline good" but not "good, imported". The dates from 11 to 14
    // March leave out the oldest run and the newest.
    const Case cases[] = {
        {filterOf("good"), {"Cid", "Ann"}},
        {filterOf("GOOD baseline"), {"Ann"}},
        {filterOf({}, "alu1"), {"Bob", "Ann"}},
        {filterOf({}, {}, "gold"), {"Ann"}},
        {filterOf({}, {}, {}, day(11, 0), day(14, 23)), {"Ann", "Bob"}},
        {filterOf("good", {}, "Titanium", day(15, 0)), {"Cid"}},
        {filterOf("nothing-like-it"), {}},
    };
    for (const Case& c : cases) {
        // Each filter replaces the one before instead of narrowing it: the second case finds Ann
        // alone, and the third still finds Bob.
        model.setFilter(c.filter);
        EXPECT_EQ(column(model, RunListModel::Operator), c.operators)
            << c.filter.text.toStdString() << c.filter.film.toStdString();
        // Finding nothing is an empty list, not an error.
        EXPECT_EQ(model.error(), QString());
    }
}

TEST_F(RunListTest, SortsByAnyColumnAndKeepsTheSortThroughASearch) {
    RunListModel model(store);
    model.sort(RunListModel::Operator, Qt::AscendingOrder);
    EXPECT_EQ(column(model, RunListModel::Operator), (QStringList{"Ann", "Ann", "Bob", "Cid"}));
    model.sort(RunListModel::Material, Qt::DescendingOrder);
    EXPECT_EQ(column(model, RunListModel::Material),
              (QStringList{"Titanium", "Gold", "Aluminum", "Aluminum"}));
    model.sort(RunListModel::Notes, Qt::AscendingOrder);
    EXPECT_EQ(column(model, RunListModel::Notes),
              (QStringList{"", "baseline good", "drift seen", "good, imported"}));
    model.sort(RunListModel::Date, Qt::AscendingOrder);
    // Newest first would give Bob before Ann, as in the search test, so this order shows that the
    // sort outlived the new filter.
    model.setFilter(filterOf({}, "ALU1"));
    EXPECT_EQ(column(model, RunListModel::Operator), (QStringList{"Ann", "Bob"}));
}

// The rate is 0 up to the opening and 2 A/s from then on. Over 0 to 10 s that is 4 zeros and 17
// twos, mean 34 / 21 = 1.619. The deviation divides by n - 1: for 1 to 3 s the squares sum to 4.8,
// and the root of 4.8 / 4 is 1.095.
TEST(RangeStatistics, OfTheAverageAndEachSensor) {
    const std::vector<ReadingRow> run = fixtureReadings(fixtureRuns()[0]); // shutter at 2 s
    struct Case {
        double from, to;
        int count;
        double mean, sd, min, minAt, max, maxAt;
        std::optional<double> gained;
    };
    // Both ends of the range count, and minAt and maxAt are the earliest time the value was
    // reached. The film gained is in kA: 2 A/s for the 8 s after the opening make 16 A, or 0.016.
    const Case cases[] = {
        {0, 10, 21, 1.619047619047619, 0.8047478161629565, 0, 0, 2, 2, 0.016},
        {1, 3, 5, 1.2, 1.0954451150103321, 0, 1, 2, 2, 0.002},
        {3, 1, 5, 1.2, 1.0954451150103321, 0, 1, 2, 2, 0.002}, // dragged right to left
        {2, 4, 5, 2, 0, 2, 2, 2, 2, 0.004},
        {9.9, 10, 1, 2, 0, 2, 10, 2, 10, std::nullopt}, // one reading gains nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to);
        const RangeStatistics s = rangeStatistics(run, c.from, c.to);
        ASSERT_EQ(s.readings, c.count);
        ASSERT_TRUE(s.avgRate);
        EXPECT_NEAR(s.avgRate->mean, c.mean, 1e-12);
        EXPECT_NEAR(s.avgRate->stdDev, c.sd, 1e-12);
        EXPECT_EQ(s.avgRate->min, c.min);
        EXPECT_EQ(s.avgRate->minAt, c.minAt);
        EXPECT_EQ(s.avgRate->max, c.max);
        EXPECT_EQ(s.avgRate->maxAt, c.maxAt);
        // Sensor 1 reads 0.1 more than the average, with the same spread and the same film.
        ASSERT_TRUE(s.rate[0]);
        EXPECT_NEAR(s.rate[0]->mean, c.mean + 0.1, 1e-12);
        EXPECT_NEAR(s.rate[0]->stdDev, c.sd, 1e-12);
        EXPECT_EQ(s.rate[0]->maxAt, c.maxAt);
        EXPECT_FALSE(s.rate[1]); // not fitted
        // Has to stop the case on a mismatch, because the optional is dereferenced just below.
        ASSERT_EQ(s.avgGained.has_value(), c.gained.has_value());
        if (c.gained) {
            EXPECT_NEAR(*s.avgGained, *c.gained, 1e-12);
            EXPECT_NEAR(*s.gained[0], *c.gained, 1e-12);
        }
    }
    // Falls between the readings at 1.0 and 1.5 s. The figures are then absent, not zero.
    const RangeStatistics none = rangeStatistics(run, 1.2, 1.3);
    EXPECT_EQ(none.readings, 0);
    EXPECT_FALSE(none.avgRate);
    EXPECT_FALSE(none.avgGained);
}

TEST(RunOverlay, LinesUpAtTheFirstShutterOpeningAndDrawsTheDifferenceToTheReference) {
    RunOverlay overlay;
    for (int k = 0; k < 4; ++k) {
        const FixtureRun& f = fixtureRuns()[size_t(k)];
        RunInfo info;
        info.id = k + 1;
        std::vector<RunEvent> events;
        if (f.shutterAt >= 0) events.push_back({f.shutterAt, "shutter-close", {}});
        if (f.shutterAt >= 0) events.push_back({f.shutterAt, "shutter-open", {}});
        // A later opening must not be taken for the first.
        events.push_back({9.0, "shutter-open", {}});
        // The run whose shutter never opened must lose the opening at 9 s too, or it would be
        // lined up there.
        if (f.shutterAt < 0) events.clear();
        ASSERT_TRUE(overlay.add({info, fixtureReadings(f), events}));
    }
    const RunSeries rate{RunSeries::AvgRate};
    overlay.setReference(1);

    // At the start: run 2 (open at 5 s) still reads 0 while run 1 (open at 2 s) reads 2.
    std::vector<RunOverlay::Line> diff = overlay.differences(rate);
    // The reference is not compared with itself, so four runs give three lines.
    ASSERT_EQ(diff.size(), 3u);
    EXPECT_EQ(diff[0].id, 2);
    EXPECT_EQ(diff[0].curve.t.front(), 0.0);
    // Index 6 is the reading at 3 s: 0 for run 2 less 2 for run 1.
    EXPECT_EQ(diff[0].curve.v[qsizetype(3.0 / 0.5)], -2.0);

    overlay.setAlignment(Alignment::FirstShutterOpen);
    const std::vector<RunOverlay::Line> lines = overlay.lines(rate);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].curve.t.front(), -5.0);
    EXPECT_EQ(lines[2].curve.t.front(), -1.0);
    EXPECT_FALSE(lines[3].aligned); // never opened: drawn from its start
    EXPECT_EQ(lines[3].curve.t.front(), 0.0);

    // Lined up, both are open from 0 on: run 2 is 0.5 A/s above run 1 wherever both are.
    diff = overlay.differences(rate);
    ASSERT_EQ(diff.size(), 3u);
    const Curve& d2 = diff[0].curve;
    EXPECT_EQ(d2.t.front(), -2.0); // run 1 begins 2 s before its opening
    EXPECT_EQ(d2.t.back(), 5.0);   // run 2 ends 5 s after its own
    for (qsizetype i = 0; i < d2.t.size(); ++i)
        EXPECT_DOUBLE_EQ(d2.v[i], d2.t[i] < 0 ? 0.0 : 0.5) << d2.t[i];
    EXPECT_TRUE(diff[0].label.endsWith(QString::fromUtf8(" − #1")));

    overlay.remove(1);
    EXPECT_TRUE(overlay.differences(rate).empty()); // the reference went with its run
}

TEST(RunOverlay, TakesEightRunsAtMostAndEachOnce) {
    RunOverlay overlay;
    for (int k = 1; k <= RunOverlay::MaxRuns; ++k) {
        RunInfo info;
        info.id = k;
        EXPECT_TRUE(overlay.add({info, {}, {}}));
    }
    RunInfo ninth;
    ninth.id = 9;
    EXPECT_FALSE(overlay.add({ninth, {}, {}}));
    // With seven runs left there is room again, so id 4 can be refused below for being in already
    // and for nothing else. The ninth run then fits, which shows that the refused one took no
    // place.
    overlay.remove(3);
    RunInfo again;
    again.id = 4;
    EXPECT_FALSE(overlay.add({again, {}, {}}));
    EXPECT_TRUE(overlay.add({ninth, {}, {}}));
}

// At 0.5 the reference lies halfway between 0 and 10, so 5 - 5 = 0; at 2 it is 20, so 25 - 20 = 5.
// The points at -1 and 4 lie outside the reference and are dropped, not extrapolated.
TEST(RunSeries, DifferenceInterpolatesTheReferenceBetweenItsReadings) {
    const Curve ref{{0, 1, 3}, {0, 10, 30}};
    const Curve run{{-1, 0.5, 2, 3, 4}, {5, 5, 25, 33, 40}};
    const Curve d = difference(run, ref);
    EXPECT_EQ(d.t, (QVector<double>{0.5, 2, 3}));
    EXPECT_EQ(d.v, (QVector<double>{0, 5, 3}));
}

TEST(RunSeries, OutagesFromLinkEventsAndGapsMerged) {
    std::vector<ReadingRow> readings;
    for (double t : {0.0, 0.25, 0.5, 0.75, 3.0, 3.25, 3.5, 3.75, 4.0, 4.25}) {
        ReadingRow r;
        r.elapsed = t;
        readings.push_back(r);
    }
    const std::vector<RunEvent> events{
        {0.6, "link-lost", {}}, {2.9, "link-back", {}}, {3.6, "link-lost", {}}}; // never back
    using Spans = std::vector<std::pair<double, double>>;
    EXPECT_EQ(outages(readings, {}), (Spans{{0.75, 3.0}}));
    // The lost link from 0.6 to 2.9 s overlaps the gap from 0.75 to 3.0 s, and the two become one
    // span. The second loss has no link-back, so it lasts to the final reading at 4.25 s, although
    // readings went on after it.
    EXPECT_EQ(outages(readings, events), (Spans{{0.6, 3.0}, {3.6, 4.25}}));
}
