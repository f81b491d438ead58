// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartPanel.h"

#include "charts/ChartComponent.h"
#include "charts/core/GraphKind.h"

#include <QFileInfo>
#include <QGridLayout>
#include <stdexcept>

namespace tamrix {

// Creates the four charts from their graphKind() entries and puts them all in one layout cell,
// showing only the first. Positions run from 1 to 4, the array behind them from 0 to 3. The panel
// is the charts' parent and deletes them, so the references and pointers handed out last no longer
// than it does.
ChartPanel::ChartPanel(Dialogs& dialogs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chartPanel"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int k = 1; k <= 4; ++k) {
        const GraphKind& kind = graphKind(k);
        auto* c = new ChartComponent(kind.Initial, dialogs, this);
        c->setObjectName(kind.ChartName);
        c->setImageName(QFileInfo(kind.SettingsFile).completeBaseName());
        layout->addWidget(c, 0, 0);
        c->setVisible(k == 1);
        m_charts[size_t(k - 1)] = c;
    }
}

ChartComponent& ChartPanel::chart(int position) const {
    if (position < 1 || position > 4) throw std::out_of_range("chart position outside 1..4");
    return *m_charts[size_t(position - 1)];
}

std::array<ChartModel*, 4> ChartPanel::models() const {
    return {m_charts[0], m_charts[1], m_charts[2], m_charts[3]};
}

} // namespace tamrix
