#include "screenrect.h"

#include <algorithm>

namespace {

// One axis: the length shrunk to the room, the start moved back so the end stays inside.
void fitAxis(int& start, int& length, int room) {
    length = std::clamp(length, 0, std::max(room, 0));
    start = std::clamp(start, 0, std::max(room - length, 0));
}

} // namespace

QRect foFitRect(QSize wanted, QPoint place, QSize area) {
    int x = place.x(), y = place.y(), w = wanted.width(), h = wanted.height();
    fitAxis(x, w, area.width());
    fitAxis(y, h, area.height());
    return {x, y, w, h};
}

QRect foGrowRect(QRect current, QSize wanted, QSize area) {
    return foFitRect(current.size().expandedTo(wanted), current.topLeft(), area);
}
