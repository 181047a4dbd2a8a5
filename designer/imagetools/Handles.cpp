// The image tool's handle geometry.
#include "designer/imagetools/Handles.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace designer::imagetools {

namespace {

// The middles and the edge each belongs to (start corner, end corner).
constexpr int EdgeStart[8] = {0, 0, 0, 0, 0, 2, 3, 1};
// Read in pairs with EdgeStart: middle 4 lies between corners 0 and 1, 5 between 2 and 3, 6
// between 3 and 0, 7 between 1 and 2. The first four entries only pad the tables so that a handle
// index can be used directly.
constexpr int EdgeEnd[8] = {0, 0, 0, 0, 1, 3, 0, 2};

// Integer division cuts towards zero: a sum of 3 gives 1 and a sum of -3 gives -1.
QPoint Mean(QPoint a, QPoint b) { return {(a.x() + b.x()) / 2, (a.y() + b.y()) / 2}; }

// Both corner handles must be up to date before this call.
void SetMiddle(Handles& h, int middle) { h[middle] = Mean(h[EdgeStart[middle]], h[EdgeEnd[middle]]); }

constexpr double DegreesPerRadian = 180 * 0.31831015504887655;

}  // namespace

Handles HandlesOnCorners(const QRect& rect)
{
    const QPoint half(HandleSide / 2, HandleSide / 2);
    Handles h;
    h[0] = QPoint(rect.left(), rect.top()) - half;
    h[1] = QPoint(rect.right(), rect.top()) - half;
    h[2] = QPoint(rect.right(), rect.bottom()) - half;
    h[3] = QPoint(rect.left(), rect.bottom()) - half;
    // The middles are derived from the corner handles, so they come after them.
    for (int middle = 4; middle < 8; ++middle)
        SetMiddle(h, middle);
    return h;
}

Handles HandlesOnSelection(const QRect& rect)
{
    const QPoint half(HandleSide / 2, HandleSide / 2);
    // Halving comes before the handle offset here, after it in HandlesOnCorners. Edges at 0 and 5
    // give 2 - 6 = -4 here, but (-6 + -1) / 2 = -3 there.
    const int midX = (rect.left() + rect.right()) / 2;
    const int midY = (rect.top() + rect.bottom()) / 2;
    return {QPoint(rect.left(), rect.top()) - half,  QPoint(rect.right(), rect.top()) - half,
            QPoint(rect.right(), rect.bottom()) - half, QPoint(rect.left(), rect.bottom()) - half,
            QPoint(midX, rect.top()) - half,          QPoint(midX, rect.bottom()) - half,
            QPoint(rect.left(), midY) - half,         QPoint(rect.right(), midY) - half};
}

void DragPerspective(Handles& h, int index, QPoint offset, bool shift)
{
    QPoint moved = h[index] + offset;
    if (shift && (index == 4 || index == 5))
        moved.setX(h[index].x());
    if (shift && (index == 6 || index == 7))
        moved.setY(h[index].y());
    h[index] = moved;
    if (index < 4) {
        // A corner belongs to two edges, and only their middles change: corner 2 refreshes 5 and
        // 7.
        constexpr int middles[4][2] = {{4, 6}, {4, 7}, {5, 7}, {5, 6}};
        SetMiddle(h, middles[index][0]);
        SetMiddle(h, middles[index][1]);
        return;
    }
    QPoint& start = h[EdgeStart[index]];
    QPoint& end = h[EdgeEnd[index]];
    // Slant and half length must be taken before the corners are written, because start and end
    // are references into h.
    const double angle = std::atan2(double(end.y() - start.y()), double(end.x() - start.x()));
    const double half = std::hypot(double(end.x() - start.x()), double(end.y() - start.y())) * 0.5;
    const double mx = moved.x();
    const double my = moved.y();
    // The corners are set half a length to either side of the moved middle. An edge from (0,0) to
    // (10,0) whose middle goes to (5,20) has angle 0 and half 5, so it becomes (0,20) to (10,20).
    start = QPoint(static_cast<int>(mx - std::cos(angle) * half), static_cast<int>(my - std::sin(angle) * half));
    end = QPoint(static_cast<int>(std::cos(angle) * half + mx), static_cast<int>(std::sin(angle) * half + my));
    // The neighbouring edges share the moved corners, so their middles are recomputed; the
    // opposite edge stays.
    if (index < 6) {
        SetMiddle(h, 6);
        SetMiddle(h, 7);
    } else {
        SetMiddle(h, 4);
        SetMiddle(h, 5);
    }
}

float RotationAngle(int index, QPoint d, QSize picture)
{
    // From the direction of the cursor the dragged corner's direction in the unturned picture is
    // subtracted: 0 for node2, the diagonal for node3, a quarter turn for node4. For a square
    // picture, node3 dragged straight below node1 gives 90 - 45 = 45 degrees, in radians. The
    // result is not wrapped to one turn.
    const double turn = std::atan2(double(d.y()), double(d.x()));
    if (index == 2)
        return static_cast<float>(turn - std::atan2(double(picture.height()), double(picture.width())));
    if (index == 3)
        return static_cast<float>(turn - 1.570795);
    return static_cast<float>(turn);
}

void PlaceRotatedCorners(Handles& h, QSize picture, float angle)
{
    const float w = float(picture.width());
    const float ht = float(picture.height());
    const float diagonal = std::sqrt(w * w + ht * ht);
    const float phi = std::atan2(ht, w);
    // node1 is the pivot and stays put. The middles are not updated here.
    const QPoint o = h[0];
    h[2] = QPoint(static_cast<int>(std::cos(phi + angle) * diagonal + float(o.x())),
                  static_cast<int>(std::sin(phi + angle) * diagonal + float(o.y())));
    h[1] = QPoint(static_cast<int>(w * std::cos(angle) + float(o.x())), static_cast<int>(w * std::sin(angle) + float(o.y())));
    h[3] = QPoint(static_cast<int>(float(o.x()) - ht * std::sin(angle)), static_cast<int>(ht * std::cos(angle) + float(o.y())));
}

QImage RotatePreview(const QImage& saved, float angle)
{
    QImage out(saved.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the areas the turned picture leaves bare need this
    // fill. Parts turned beyond the canvas are cut off.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(QTransform().rotate(double(angle) * DegreesPerRadian));
    painter.drawImage(QPoint(0, 0), saved);
    return out;
}

QRect DragSelection(const Handles& handles, int index, QPoint offset, const QRect& selection)
{
    QPoint moved = handles[index] + offset;
    if (index == 4 || index == 5)
        moved.setX(handles[index].x());
    if (index == 6 || index == 7)
        moved.setY(handles[index].y());
    // The selection's edges run through the handle's centre, not its corner: a handle at 94 sets
    // the edge to 100.
    const QPoint c = HandleCentre(moved);
    QRect r = selection;
    switch (index) {
    case 0: r.setLeft(c.x()); r.setTop(c.y()); break;
    case 1: r.setRight(c.x()); r.setTop(c.y()); break;
    case 2: r.setRight(c.x()); r.setBottom(c.y()); break;
    case 3: r.setLeft(c.x()); r.setBottom(c.y()); break;
    case 4: r.setTop(c.y()); break;
    case 5: r.setBottom(c.y()); break;
    case 6: r.setLeft(c.x()); break;
    default: r.setRight(c.x()); break;
    }
    // Dragging past the opposite edge yields a rectangle without positive size; it is returned as
    // it is, not normalised.
    return r;
}

int RoundHalfUp(float value)
{
    // Starting from floor sends negative halves upwards too: -2.5 has floor -3 and fraction 0.5,
    // giving -2.
    const float whole = std::floor(value);
    return static_cast<int>(value - whole < 0.5f ? whole : std::ceil(value));
}

}  // namespace designer::imagetools
