/*
 * Exported C function that draws one report chart into a painter's rectangle. It builds a Qt
 * Charts QChart, places it in a temporary graphics scene and renders that scene onto the painter.
 * The kind "pie" gives a pie, "line" gives lines, and any other kind gives bars.
 */
#include "report/forms/charts/ChartPainter.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPieSeries>
#include <QValueAxis>
#include <algorithm>

void oe_paint_chart(QPainter& p, const QRectF& r, const oe::report::ChartData& c)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setTitle(c.title);
    if (c.kind == QLatin1String("pie")) {
        auto* pie = new QPieSeries;
        // With one series there is one slice per category from that series' values, so the series
        // needs at least as many values as categories (at throws otherwise). With several series
        // there is one slice per series, holding the sum of its values.
        if (c.series.size() == 1) {
            for (int i = 0; i < c.categories.size(); ++i)
                pie->append(c.categories[i], c.series[0].second.at(size_t(i)));
        } else {
            for (const auto& [name, values] : c.series) {
                double sum = 0;
                for (double v : values)
                    sum += v;
                pie->append(name, sum);
            }
        }
        chart->addSeries(pie);
    } else {
        auto* axisX = new QBarCategoryAxis;
        axisX->append(c.categories);
        auto* axisY = new QValueAxis;
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        double top = 0;
        if (c.kind == QLatin1String("line")) {
            for (const auto& [name, values] : c.series) {
                auto* line = new QLineSeries;
                line->setName(name);
                for (size_t i = 0; i < values.size(); ++i) {
                    // X is the value's index, which is its position on the category axis.
                    line->append(double(i), values[i]);
                    top = std::max(top, values[i]);
                }
                chart->addSeries(line);
                line->attachAxis(axisX);
                line->attachAxis(axisY);
            }
        } else {
            auto* bars = new QBarSeries;
            for (const auto& [name, values] : c.series) {
                auto* set = new QBarSet(name);
                for (double v : values) {
                    set->append(v);
                    top = std::max(top, v);
                }
                bars->append(set);
            }
            chart->addSeries(bars);
            bars->attachAxis(axisX);
            bars->attachAxis(axisY);
        }
        // The axis starts at zero with 10% headroom: a top of 50 gives 0..55. When no value is
        // positive the range is 0..1.
        axisY->setRange(0, top > 0 ? top * 1.1 : 1);
    }
    // Once added, the chart belongs to the scene, which deletes it when the scene goes out of
    // scope.
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), r.size()));
    // The chart is laid out at the target's size from the origin, then rendered into r.
    scene.setSceneRect(QRectF(QPointF(0, 0), r.size()));
    scene.render(&p, r, scene.sceneRect());
}

