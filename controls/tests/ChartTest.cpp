// The chart: series data in insertion order, line joining order, hit tests,
// axis limits, the colour grid's pixels, the legend and panning.
#include "controls/Chart.h"
#include "controls/ChartSeries.h"
#include "controls/ColorGridSeries.h"
#include "controls/ChartPicture.h"

#include "../src/PngWriter.h"

#include <QBuffer>
#include <QPicture>
#include <QSignalSpy>
#include <QTest>

// Each private slot is one test case: QtTest calls init before and cleanup after every one, so
// each test starts on a fresh chart. Tests create their series with new and never delete them;
// cleanup deletes only the chart.
class TChartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void SeriesKeepInsertionOrderLabelsAndColours();
    void LinesJoinPointsInAxisOrder();
    void LongLinesStayJoined();
    void PointAtHitsTheMarkerDrawnLast();
    void LimitsAndAutomaticFitting();
    void ColorGridPaintsCellColoursAtTheirNodes_data();
    void ColorGridPaintsCellColoursAtTheirNodes();
    void LegendListsSeriesOrPalette();
    void PanFilterRefusesAnAxis();
    void MarkerImagesMatchTheShapes();
    void PngKeepsEveryPixel_data();
    void PngKeepsEveryPixel();

private:
    // The chart under test. It is set only between init and cleanup and is null outside them.
    TChart *FChart = nullptr;
};

namespace {
// Builds a series style from the fields these tests vary. By default there is no title and no
// marker, with marker size 3 in black.
TSeriesStyle Style(TSeriesKind kind, const QString &title = {}, TMarker marker = TMarker::None, double size = 3,
                   QColor colour = Qt::black)
{
    TSeriesStyle style;
    style.Kind = kind;
    style.Title = title;
    style.Marker = marker;
    style.MarkerSize = size;
    style.Colour = colour;
    return style;
}
} // namespace

void TChartTest::init()
{
    // A fixed 400 by 300 size, so tests that look at pixels or at the legend's layout know the
    // widget's extent.
    FChart = new TChart("Chart_Test");
    FChart->resize(400, 300);
}

void TChartTest::cleanup()
{
    delete FChart;
    FChart = nullptr;
}

void TChartTest::SeriesKeepInsertionOrderLabelsAndColours()
{
    // Series reports the chart's series in the order they were made, and the object name given at
    // construction is kept.
    auto *first = new TChartSeries(*FChart, "Series_Points", Style(TSeriesKind::Points, "Points", TMarker::None, 3, Qt::red));
    auto *second = new TChartSeries(*FChart, "Series_Other", {});
    QCOMPARE(FChart->Series(), (QList<TChartSeries *>{first, second}));
    QCOMPARE(first->objectName(), QString("Series_Points"));

    // The keys below come back as 5, 1, 3, so the data stay unsorted. A point with no colour of
    // its own takes the series colour, red here.
    first->AddPoint(5, 1, "a");
    first->AddPoint(1, 2, "b", qRgb(0, 0, 255));
    first->AddPoint(3, 3);
    QCPPlottableInterface1D *points = first->interface1D();
    QCOMPARE(points->dataCount(), 3);
    const double keys[] = {5, 1, 3};
    for (int k = 0; k < 3; ++k) QCOMPARE(points->dataMainKey(k), keys[k]);
    QCOMPARE(first->property("pointLabels").toStringList(), (QStringList{"a", "b", ""}));
    // Colour values pack red in the low byte and blue in the high byte: red (255, 0, 0) gives 255,
    // and blue (0, 0, 255) gives 65536 * 255.
    QCOMPARE(first->property("pointColors").toList(), (QVariantList{255, 65536 * 255, 255}));

    second->SetPoints({9, 8}, {1, 2}, {"x", "y"}, {qRgb(1, 2, 3), qRgb(4, 5, 6)});
    QCOMPARE(second->interface1D()->dataMainKey(0), 9.0);
    // Worked value: qRgb(1, 2, 3) gives 1 + 512 + 196608 = 197121.
    QCOMPARE(second->PointColorValues(), (QVariantList{1 + 256 * 2 + 65536 * 3, 4 + 256 * 5 + 65536 * 6}));
    second->Clear();
    QCOMPARE(second->Count(), 0);
    QVERIFY(second->PointLabels().isEmpty());

    // Numbered labels read as texts; points added later keep them.
    second->SetNumberedPoints({4, 5, 6}, {1, 1, 1}, {17, -3, 12000000000}, {qRgb(7, 8, 9)});
    // The numbers are read as decimal text, including 12000000000, which is beyond 32 bits.
    // Label(3) asks past the three points and gets an empty string.
    QCOMPARE(second->Label(1), QString("-3"));
    QCOMPARE(second->Label(3), QString());
    // Only one colour is given for three points, so point 2 reads black, the style's default.
    QCOMPARE(second->PointColour(2), QColor(Qt::black).rgb());
    second->AddPoint(7, 2, "z");
    QCOMPARE(second->PointLabels(), (QStringList{"17", "-3", "12000000000", "z"}));
    QCOMPARE(second->PointColorValues().first(), QVariant(7 + 256 * 8 + 65536 * 9));
    second->SetPoints({1, 2, 3}, {1, 2, 3}, {"p"});
    // A label list shorter than the points is padded with empty labels.
    QCOMPARE(second->PointLabels(), (QStringList{"p", "", ""}));
    second->Clear();

    FChart->removePlottable(second); // a removed series leaves the chart's list
    QCOMPARE(FChart->Series().size(), 1);
}

void TChartTest::LinesJoinPointsInAxisOrder()
{
    auto *line = new TChartSeries(*FChart, "Line", Style(TSeriesKind::LineWithPoints));
    auto *horizontal = new TChartSeries(*FChart, "Horizontal", Style(TSeriesKind::HorizontalLine));
    line->SetPoints({50, 10, 90, 10}, {1, 2, 3, 4});
    horizontal->SetPoints({1, 2, 3}, {30, 10, 20});
    // Points are joined in order of x, and equal x keep insertion order: x {50, 10, 90, 10} sorts
    // to indices 1, 3, 0, 2. A horizontal line orders by y instead: {30, 10, 20} gives 1, 2, 0.
    QCOMPARE(line->LineOrder(), (QVector<int>{1, 3, 0, 2}));
    QCOMPARE(horizontal->LineOrder(), (QVector<int>{1, 2, 0}));
    QCOMPARE(line->interface1D()->dataMainKey(0), 50.0); // the data stay in insertion order
}

// A line of many points is stroked in pieces; the pieces share their end
// points, so the segment across a piece's end is drawn like any other. Here
// the first 4096 points lie in x 0..1 and the rest in 9..10: the segment
// from x 1 to 9 crosses the end of the first piece.
void TChartTest::LongLinesStayJoined()
{
    auto *line = new TChartSeries(*FChart, "Line", Style(TSeriesKind::Line));
    QVector<double> x, y;
    // 8202 points: 4096 in x 0..1, then the rest from x 9 upward, all at y 5.
    for (int k = 0; k < 2 * 4096 + 10; ++k) {
        x.append(k < 4096 ? k / 4096.0 : 9 + (k - 4096) / 4096.0);
        y.append(5);
    }
    line->SetPoints(x, y);
    FChart->xAxis->setRange(0, 10);
    FChart->yAxis->setRange(0, 10);
    const QImage image = FChart->toPixmap(400, 300).toImage();
    // x 5 lies only on the segment joining the two clusters, so a dark pixel there shows that
    // segment was drawn. A gray level under 128 counts as line.
    for (double at : {0.5, 5.0, 9.5}) {
        const QPointF pixel = line->coordsToPixels(at, 5);
        QVERIFY2(qGray(image.pixel(pixel.toPoint())) < 128, qPrintable(QStringLiteral("no line at x %1").arg(at)));
    }
}

void TChartTest::PointAtHitsTheMarkerDrawnLast()
{
    auto *series = new TChartSeries(*FChart, "Series_Points", Style(TSeriesKind::Points, {}, TMarker::Circle, 9));
    series->SetPoints({1, 2, 2, 3}, {1, 2, 2, 3}, {"a", "b", "c", "d"});
    // Redraw and replot come first so that coordsToPixels and PointAt work on the laid-out axes.
    FChart->Redraw();
    FChart->replot();
    const QPointF centre = series->coordsToPixels(2, 2);
    QCOMPARE(series->PointAt(centre), 2); // "c" lies on "b" and is drawn after it
    // A point 4 pixels right and up of the centre still hits the size-9 circle; 6 pixels right
    // does not.
    QCOMPARE(series->PointAt(centre + QPointF(4, -4)), 2);
    QCOMPARE(series->PointAt(centre + QPointF(6, 0)), -1);
    QCOMPARE(series->PointAt(series->coordsToPixels(1, 1)), 0);
    series->SetActive(false);
    // An inactive series reports no hit.
    QCOMPARE(series->PointAt(centre), -1);
}

void TChartTest::LimitsAndAutomaticFitting()
{
    auto *series = new TChartSeries(*FChart, "S", {});
    series->SetPoints({1, 5, 3}, {-5, 10, 100});
    // The limits are given as 10, 2 and are stored as minimum 2, maximum 10. Setting them turns
    // automatic fitting off, so the Redraw below keeps them.
    FChart->SetAxisLimits(TAxisId::Bottom, 10, 2);
    QCOMPARE(FChart->AxisMinimum(TAxisId::Bottom), 2.0);
    QCOMPARE(FChart->AxisMaximum(TAxisId::Bottom), 10.0);
    QVERIFY(!FChart->AxisAutomatic(TAxisId::Bottom));
    FChart->Redraw();
    QCOMPARE(FChart->AxisMinimum(TAxisId::Bottom), 2.0); // fixed stays fixed

    FChart->SetAxisAutomatic(TAxisId::Bottom, true);
    // On the logarithmic left axis the value -5 is dropped from the fit, so the minimum lands in
    // (5, 10].
    FChart->SetAxisLogarithmic(TAxisId::Left, true);
    FChart->Redraw();
    QVERIFY(FChart->AxisMinimum(TAxisId::Bottom) <= 1 && FChart->AxisMinimum(TAxisId::Bottom) > 0.5);
    QVERIFY(FChart->AxisMaximum(TAxisId::Bottom) >= 5 && FChart->AxisMaximum(TAxisId::Bottom) < 5.5);
    // Logarithmic: only values above 0 count.
    QVERIFY(FChart->AxisMinimum(TAxisId::Left) > 5 && FChart->AxisMinimum(TAxisId::Left) <= 10);
    QVERIFY(FChart->AxisMaximum(TAxisId::Left) >= 100 && FChart->AxisMaximum(TAxisId::Left) < 150);

    series->SetPoints({4}, {7}); // one point: a range around it
    FChart->Redraw();
    QVERIFY(FChart->AxisMinimum(TAxisId::Bottom) < 4 && FChart->AxisMaximum(TAxisId::Bottom) > 4);
    QVERIFY(FChart->AxisMinimum(TAxisId::Left) < 7 && FChart->AxisMaximum(TAxisId::Left) > 7);
}

void TChartTest::ColorGridPaintsCellColoursAtTheirNodes_data()
{
    QTest::addColumn<bool>("reversedX");
    QTest::addColumn<bool>("reversedZ");
    // Crowded cells lie at x 20.001 to 21.1 and alternate in z. With the three grid nodes they
    // give over 1024 distinct x values, past the point where the grid stops inserting distinct
    // values one by one and sorts them all.
    QTest::addColumn<int>("crowdedCells"); // more cells far right, added right to left
    QTest::newRow("plain") << false << false << 0;
    QTest::newRow("depth reversed") << false << true << 0;
    QTest::newRow("both reversed") << true << true << 0;
    QTest::newRow("over a thousand distinct positions") << false << true << 1100;
}

void TChartTest::ColorGridPaintsCellColoursAtTheirNodes()
{
    QFETCH(bool, reversedX);
    QFETCH(bool, reversedZ);
    QFETCH(int, crowdedCells);
    auto *grid = new TColorGridSeries(*FChart, "Series_2D");
    const double xs[] = {0, 2, 4}, zs[] = {1, 3};
    // k runs downwards, so x arrives in descending order, the reverse of the sorted order the grid
    // builds.
    for (int k = crowdedCells; k > 0; --k) grid->AddCell(20 + k / 1000.0, 1, zs[k % 2], qRgb(0, 0, 0));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) grid->AddCell(xs[i], 100 + i, zs[j], qRgb(40 * i + 20, 100 * j + 50, 90));
    FChart->SetAxisInverted(TAxisId::Bottom, reversedX);
    FChart->SetAxisInverted(TAxisId::Left, reversedZ);
    FChart->Redraw();
    // x nodes 0, 2, 4 give cell edges -1, 1, 3, 5, and z nodes 1, 3 give edges 0, 2, 4. The axes
    // fit those edges, not the nodes.
    QCOMPARE(FChart->AxisMinimum(TAxisId::Bottom), -1.0); // cells reach half-way beyond the outer nodes
    QCOMPARE(FChart->AxisMaximum(TAxisId::Left), 4.0);
    FChart->replot();
    const QImage picture = FChart->toPixmap().toImage();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            // On plain and reversed axes alike, the pixel at each node must show that node's cell
            // colour.
            const QPoint centre = grid->coordsToPixels(xs[i], zs[j]).toPoint();
            QCOMPARE(QColor(picture.pixel(centre)), QColor(qRgb(40 * i + 20, 100 * j + 50, 90)));
        }
    QCOMPARE(grid->CellXValues().size(), 6 + crowdedCells);
    // Index crowdedCells + 2 is node i 1, j 0, whose value is 100 + 1. Index crowdedCells + 1 is i
    // 0, j 1: z 3, colour qRgb(20, 150, 90).
    QCOMPARE(grid->property("cellValue").toList().value(crowdedCells + 2), QVariant(101.0));
    QCOMPARE(grid->property("cellZ").toList().value(crowdedCells + 1), QVariant(3.0));
    QCOMPARE(grid->property("cellColors").toList().value(crowdedCells + 1), QVariant(20 + 256 * 150 + 65536 * 90));
}

// A raster picture copies markers from images made per colour and quarter
// pixel; a vector picture (here recorded in a QPicture and played back onto
// an image) draws each shape. Both give the same markers at the same places,
// up to the edge pixels' shading.
void TChartTest::MarkerImagesMatchTheShapes()
{
    const TMarker markers[] = {TMarker::Circle, TMarker::Square, TMarker::Triangle, TMarker::DownTriangle,
                               TMarker::Diamond, TMarker::None};
    // The positions below use fractional steps so markers fall at many different sub-pixel
    // offsets. Every third point carries its own colour, and the rest use dark green.
    const double sizes[] = {2, 3, 7, 9, 4, 5};
    for (int m = 0; m < 6; ++m) {
        auto *series = new TChartSeries(*FChart, "Series_" + QString::number(m),
                                        Style(TSeriesKind::Points, {}, markers[m], sizes[m], Qt::darkGreen));
        for (int k = 0; k < 12; ++k) {
            const std::optional<QRgb> colour = k % 3 == 0 ? std::optional<QRgb>(qRgb(200, 20 * k, 30)) : std::nullopt;
            series->AddPoint(1 + k * 0.8137 + m * 0.0917, 1 + m * 1.613 + (k % 4) * 0.2311, {}, colour);
        }
    }
    FChart->SetAxisLimits(TAxisId::Bottom, 0, 11);
    FChart->SetAxisLimits(TAxisId::Left, 0, 11);
    FChart->replot();
    // The raster path uses the markers copied from images.
    const QImage copied = FChart->toPixmap(400, 300).toImage().convertToFormat(QImage::Format_RGB32);

    // The vector path: the same chart recorded as drawing commands, then played back onto a white
    // image.
    QPicture recorded;
    {
        QCPPainter painter(&recorded);
        FChart->toPainter(&painter, 400, 300);
    }
    QImage drawn(400, 300, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        recorded.play(&painter);
    }

    // Every pixel within the shading of an edge moved by an eighth of a
    // pixel, and as much ink in both.
    double inkCopied = 0, inkDrawn = 0;
    // Each channel may differ by up to 64 at edge pixels. Ink, 765 minus the channel sum, must
    // agree in total within 1 percent, so a missing or shifted marker fails.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const QColor a(copied.pixel(x, y)), b(drawn.pixel(x, y));
            const int difference = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                             std::abs(a.blue() - b.blue())});
            QVERIFY2(difference <= 64, qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            inkCopied += 3 * 255 - a.red() - a.green() - a.blue();
            inkDrawn += 3 * 255 - b.red() - b.green() - b.blue();
        }
    QVERIFY(inkDrawn > 0);
    QVERIFY2(std::abs(inkCopied - inkDrawn) < 0.01 * inkDrawn, qPrintable(QString::number(inkCopied / inkDrawn)));
}

// The picture writer's own PNG encoding decodes to the very pixels drawn:
// images with and without transparency, and a whole chart picture (grid
// cells, markers, axes and legend text; no image given).
void TChartTest::PngKeepsEveryPixel_data()
{
    QTest::addColumn<QImage>("image");
    // Both images are filled in one loop over 37 by 41, which covers both sizes. The translucent
    // one gets varied alpha values so non-premultiplied pixels are checked.
    QImage opaque(37, 23, QImage::Format_RGB32), translucent(19, 41, QImage::Format_ARGB32);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 37; ++x) {
            if (x < opaque.width() && y < opaque.height()) opaque.setPixel(x, y, qRgb(7 * x, 11 * y, (x * y) % 256));
            if (x < translucent.width()) translucent.setPixel(x, y, qRgba(13 * x, 5 * y, 200, (x * 29 + y * 7) % 256));
        }
    QTest::newRow("opaque") << opaque;
    QTest::newRow("translucent") << translucent;
    // A null image marks the case where the chart draws the reference picture itself.
    QTest::newRow("chart picture") << QImage();
}

void TChartTest::PngKeepsEveryPixel()
{
    QFETCH(QImage, image);
    QByteArray bytes;
    if (image.isNull()) {
        auto *grid = new TColorGridSeries(*FChart, "Series_2D");
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j) grid->AddCell(i, i + j, j, qRgb(40 * i, 60 * j, 90));
        grid->AddPaletteEntry(1, qRgb(0, 0, 255));
        auto *points =
            new TChartSeries(*FChart, "Points", Style(TSeriesKind::Points, {}, TMarker::Circle, 4, Qt::darkGreen));
        for (int k = 0; k < 9; ++k) points->AddPoint(k * 0.45, k % 4, {});
        FChart->SetLegendMode(TLegendMode::PaletteValues);
        FChart->Redraw();
        const QSize size = FChart->size(); // drawn at its own size, not scaled
        // Scale 1.0 at the chart's own size, so the reference has the same pixels as the picture
        // bytes.
        image = FChart->toPixmap(size.width(), size.height(), 1.0).toImage();
        bytes = ChartPictureBytes(*FChart, TPictureFormat::Png, size, {});
    } else {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // WriteFastPng is called straight into an in-memory buffer.
        QVERIFY(WriteFastPng(image, buffer));
    }
    const QImage read = QImage::fromData(bytes, "PNG");
    QCOMPARE(read.size(), image.size());
    QCOMPARE(read.hasAlphaChannel(), image.hasAlphaChannel());
    // Both sides are compared as ARGB32 after checking size and alpha, so any lost or changed
    // pixel fails.
    QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));
}

void TChartTest::LegendListsSeriesOrPalette()
{
    auto *titled = new TChartSeries(*FChart, "A", Style(TSeriesKind::Points, "Measured"));
    // The untitled series and the inactive one below are left out of the series list.
    new TChartSeries(*FChart, "B", {}); // no title: not listed
    auto *hidden = new TChartSeries(*FChart, "C", Style(TSeriesKind::Line, "Hidden"));
    hidden->SetActive(false);
    auto *grid = new TColorGridSeries(*FChart, "Series_2D");
    grid->AddPaletteEntry(10, qRgb(0, 0, 255));
    grid->AddPaletteEntry(1234.5, qRgb(255, 0, 0));
    QCOMPARE(grid->property("paletteLevels").toList(), (QVariantList{10.0, 1234.5}));
    // Palette colours use the same packing: blue gives 65536 * 255, red gives 255.
    QCOMPARE(grid->property("paletteColors").toList(), (QVariantList{65536 * 255, 255}));

    // A shown legend stands beside the plot, never over it.
    const auto besideThePlot = [&] {
        // It replots first so the legend and plot rectangles reflect the current mode.
        FChart->replot();
        return FChart->legend->visible() && !FChart->legend->outerRect().intersects(FChart->axisRect()->outerRect()) &&
               FChart->viewport().contains(FChart->legend->outerRect());
    };
    FChart->SetLegendMode(TLegendMode::SeriesList);
    FChart->Redraw();
    // Only "Measured" is listed.
    QCOMPARE(FChart->legend->itemCount(), 1);
    QVERIFY(FChart->legend->hasItemWithPlottable(titled));
    QVERIFY(besideThePlot());
    FChart->SetLegendMode(TLegendMode::PaletteValues);
    FChart->Redraw();
    // One item for each palette entry.
    QCOMPARE(FChart->legend->itemCount(), 2);
    QVERIFY(besideThePlot());
    const int plotWidthWithLegend = FChart->axisRect()->outerRect().width();
    FChart->SetLegendMode(TLegendMode::Off);
    FChart->Redraw();
    FChart->replot();
    QVERIFY(!FChart->legend->visible());
    // With the legend off, the plot takes the width the legend used.
    QVERIFY(FChart->axisRect()->outerRect().width() > plotWidthWithLegend);
}

void TChartTest::PanFilterRefusesAnAxis()
{
    auto *series = new TChartSeries(*FChart, "S", {});
    series->SetPoints({0, 10}, {0, 10});
    FChart->SetAxisLimits(TAxisId::Bottom, 0, 10);
    FChart->SetAxisLimits(TAxisId::Left, 0, 10);
    FChart->SetPanEnabled(true);
    QList<TAxisId> asked;
    // The filter records each axis it is asked about and allows only the bottom axis to pan.
    FChart->SetPanFilter([&](TAxisId axis, double, double) {
        asked.append(axis);
        return axis == TAxisId::Bottom;
    });
    FChart->replot();
    // The spies count the chart's mouse signals raised by the sent events.
    QSignalSpy pressed(FChart, &TChart::MousePressed);
    QSignalSpy moved(FChart, &TChart::MouseMoved);

    const QPointF start = series->coordsToPixels(5, 5), end = series->coordsToPixels(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, start, FChart->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, end, FChart->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, end, FChart->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(FChart, &press);
    QCoreApplication::sendEvent(FChart, &move);
    QCoreApplication::sendEvent(FChart, &release);

    QCOMPARE(pressed.count(), 1);
    QCOMPARE(moved.count(), 1);
    // The filter is asked about both axes, bottom first.
    QCOMPARE(asked, (QList<TAxisId>{TAxisId::Bottom, TAxisId::Left}));
    // Dragging from x = 5 to x = 3 moves the bottom axis by +2; the left axis keeps its range.
    QCOMPARE(FChart->AxisMinimum(TAxisId::Bottom), 2.0);
    QCOMPARE(FChart->AxisMaximum(TAxisId::Bottom), 12.0);
    QCOMPARE(FChart->AxisMinimum(TAxisId::Left), 0.0);
    QCOMPARE(FChart->AxisMaximum(TAxisId::Left), 10.0);

    QMouseEvent twice(QEvent::MouseButtonDblClick, end, FChart->mapToGlobal(end), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(FChart, &twice);
    // A double click returns both axes to automatic fitting.
    QVERIFY(FChart->AxisAutomatic(TAxisId::Bottom) && FChart->AxisAutomatic(TAxisId::Left));
}

// This supplies main, which creates the application and runs every test slot. The moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TChartTest)
#include "ChartTest.moc"
