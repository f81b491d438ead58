// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/core/ReportData.h"
#include "report/core/RunOutcome.h"

#include <QRectF>

class QCPPainter;

namespace tamrix {

enum class ReportPlot { AverageRate, AverageThickness, SensorRates };

// Draws one plot of the run as vectors into `area` of `painter` (units of 1/72 in).
void drawReportPlot(QCPPainter& painter, const QRectF& area, ReportPlot which,
                    const ReportData& data, const RunOutcome& outcome);

} // namespace tamrix
