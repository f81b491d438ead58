// SPDX-License-Identifier: GPL-3.0-or-later
// The chart files: the first byte picks the chart (one series or six) and the file kind
// (settings .oc2 or data .dat); the rest is the file. A file that reads must fit its chart, and
// settings that read must come back the same through a write and a read.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "charts/core/ChartFiles.h"
#include "charts/core/GraphKind.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace tamrix;

namespace {

bool finite(const ChartAxisSettings& a) {
    return std::isfinite(a.Min) && std::isfinite(a.Max) && std::isfinite(a.GridSpacing) &&
           std::isfinite(a.LabelSpacing) && std::isfinite(a.TickSpacing);
}

void checkSettings(const QString& path, const ChartSettings& base) {
    const auto read = ChartFiles::readSettings(path, base);
    if (!read) return;
    FUZZ_CHECK(read->Series.size() == base.Series.size());
    FUZZ_CHECK(std::isfinite(read->LineWidth) && read->LineWidth <= ChartFiles::MaxLineWidth);
    for (const ChartAxisSettings& a : read->Axes) FUZZ_CHECK(finite(a));
    const QString again = path + QStringLiteral(".again");
    FUZZ_CHECK(ChartFiles::writeSettings(again, *read));
    const auto back = ChartFiles::readSettings(again, base);
    FUZZ_CHECK(back && *back == *read);
}

void checkData(const QString& path, int series) {
    const auto read = ChartFiles::readData(path, series);
    if (!read) return;
    FUZZ_CHECK(read->X.size() <= size_t(ChartFiles::MaxDataPoints));
    FUZZ_CHECK(read->Y.size() == size_t(series));
    for (const std::vector<double>& y : read->Y) {
        FUZZ_CHECK(y.size() == read->X.size());
        for (double v : y) FUZZ_CHECK(std::isfinite(v));
    }
    for (double x : read->X) FUZZ_CHECK(std::isfinite(x));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const quint8 pick = in.byte();
    const ChartSettings& base = graphKind((pick & 1) ? 2 : 1).Initial;
    const bool settings = (pick & 2) == 0;
    static QTemporaryDir dir;
    const QString path =
        dir.filePath(settings ? QStringLiteral("chart.oc2") : QStringLiteral("chart.dat"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray bytes = in.rest();
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    if (settings)
        checkSettings(path, base);
    else
        checkData(path, int(base.Series.size()));
    return 0;
}
