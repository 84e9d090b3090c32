#pragma once
// The chart module (liboe_charts.so, beside the executable): charts drawn
// with Qt Charts. The report screens open the module with the first chart
// they draw, so starting the program does not load Qt Charts and OpenGL.
#include "report/Layout.h"

#include <QPainter>

extern "C" {
void oe_paint_chart(QPainter& p, const QRectF& r, const oe::report::ChartData& c);
}
