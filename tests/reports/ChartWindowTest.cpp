/*
 * Checks the chart from its scene to the saved file. Chart data comes either from a real protocol
 * or from a handmade period with chosen minutes and projects, and ChartScene::build turns it into
 * texts and rectangles with positions, colours and tips. The tests measure that scene directly,
 * then hold the SVG text and the decoded PNG against it, so the scene is the one reference for
 * both formats. The window test adds the file dialog and the error prompt around the same scene.
 */
#include "reports/qt/ChartWindow.h"
#include "reports/ChartData.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"
#include "reports/qt/ChartCanvas.h"
#include "reports/qt/ChartPainter.h"
#include "reports/qt/ChartScene.h"
#include "reports/qt/ChartSvg.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/ui/QtEnvironment.h"

#include <QFontMetrics>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <set>

namespace zelta {

namespace {

// "Альфа" from an older installation, in Windows-1251.
const std::string oldProject = "\xC0\xEB\xFC\xF4\xE0";

// Four stacks on three of four days: two projects on 1 March, Beta on 2 March, the old project on
// 4 March, and nothing on the 3rd. An entry counts one minute more than the difference of its
// times, so 09:00 to 10:30 gives 1:31 and the first day 3:02. The first project's name holds
// characters that XML must escape.
ChartData chart()
{
    const std::string protocol =
        crlf({"1;202403010900;u;<A&B> \"x\";Design;", "1;202403011030;u;Beta;Code;", "2;202403011200;u;;;",
              "1;202403020900;u;Beta;Code;", "1;202403021000;u;Beta;;", "2;202403021100;u;;;"}) +
        "1;202403040900;u;" + oldProject + ";Test;\r\n2;202403041000;u;;;\r\n";
    ProtocolReader store;
    std::string errors;
    store.readContent(protocol, errors);
    store.compact(ProtocolReader::OpenRun::Keep, std::string());
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 1, 14, 7);
    choice.periodTo = localTime(2024, 3, 4, 14, 7);
    EntryTotals totals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo), "", "",
                       UserColumn::Usual);
    totals.add(store, examplePresent());
    ChartData data;
    // The ASSERT macros return without a value, so a helper that returns one has to use EXPECT.
    EXPECT_TRUE(ChartData::fromTotals(totals, choice, data));
    return data;
}

// Days from 01/03/2024, each with one stack of the first project; every project is in the legend.
ChartData handmade(int days, std::int64_t dayMinutes, const std::vector<std::string>& projects)
{
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 1, 14, 7);
    // Both end days belong to the period, so 7 days are 6 steps of 86400 seconds. Starting at
    // 14:07, a clock change of an hour cannot push the end onto another date.
    choice.periodTo = choice.periodFrom + std::int64_t{days - 1} * 86400;
    const EntryTotals totals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo), "", "",
                             UserColumn::Usual);
    ChartData data;
    // The totals are empty, yet fromTotals still lays out one entry in days for each date, and
    // these are filled by hand below.
    EXPECT_TRUE(ChartData::fromTotals(totals, choice, data));
    data.projects = projects;
    data.projectTotals.assign(projects.size(), 0);
    // Needs at least one project. The day, project and period totals are kept in step: 7 days of
    // 645 minutes make 4515 for the project and for the period.
    data.projectTotals[0] = days * dayMinutes;
    data.total = days * dayMinutes;
    for (ChartData::Day& day : data.days) {
        day.total = dayMinutes;
        // Project index 0 with an empty task list.
        day.stacks.push_back(ChartData::Stack{0, dayMinutes, {}});
    }
    return data;
}

std::vector<std::string> manyProjects(size_t count)
{
    std::vector<std::string> projects;
    for (size_t p = 0; p < count; ++p) {
        projects.push_back("P" + std::to_string(p));
    }
    return projects;
}

TEST(ChartSceneTest, MinutesAlwaysHaveTwoDigits)
{
    // 482 minutes are 8 hours and 2 minutes, which must not come out as "8:2". A negative value
    // carries its sign once, in front: -65 is "-1:05".
    const std::pair<std::int64_t, const char*> cases[] = {{482, "8:02"},  {48, "0:48"},     {0, "0:00"},
                                                          {600, "10:00"}, {6001, "100:01"}, {-65, "-1:05"}};
    for (const auto& [minutes, caseText] : cases) {
        // A lambda cannot capture a structured binding in C++17, hence the plain copy.
        const char* text = caseText;
        const ChartScene scene = ChartScene::build(handmade(1, minutes, {"P"}));
        // The day's total, the project's and the whole period's.
        EXPECT_EQ(std::count_if(scene.texts.begin(), scene.texts.end(),
                                [&](const ChartScene::Text& shown) { return shown.text == text; }),
                  3)
            << text;
        // This holds for 0 and -65 minutes too: such a stack still needs a rectangle with its tip.
        EXPECT_TRUE(std::any_of(scene.rects.begin(), scene.rects.end(), [&](const ChartScene::Rect& rect) {
            return rect.tip.endsWith(QString::fromUtf8("Всего: ") + text);
        })) << text;
    }
}

// Measured with the font the picture is drawn in: every day keeps its total, clear of its neighbours'
// and of the filters' line above the plot.
TEST(ChartSceneTest, DayTotalsNeverRunTogether)
{
    const struct Case
    {
        int days;
        std::int64_t minutes;
        const char* text;
    } cases[] = {
        {7, 645, "10:45"}, {14, 645, "10:45"}, {30, 482, "8:02"}, {31, 6001, "100:01"}, {366, 645, "10:45"}};
    for (const Case& c : cases) {
        ChartData data = handmade(c.days, c.minutes, {"P"});
        // With a filter set, the scene has the filters' line that the day totals must stay clear
        // of.
        data.choice.projectFilter = "P";
        const ChartScene scene = ChartScene::build(data);
        std::vector<std::pair<int, int>> spans;
        for (const ChartScene::Text& text : scene.texts) {
            // The text picks out the day totals alone, because the project's and the period's sums
            // differ: 7 days of 10:45 make 75:15.
            if (text.text != c.text) {
                continue;
            }
            QFont font(ChartScene::fontFamily);
            font.setPixelSize(text.size);
            font.setBold(text.bold);
            const QFontMetrics metrics(font);
            const int advance = metrics.horizontalAdvance(text.text);
            if (text.turned) {
                // Turned text runs upwards from its baseline at x, so its width on the page is
                // ascent plus descent and its top end lies at y minus the advance.
                spans.emplace_back(text.x - metrics.ascent(), text.x + metrics.descent());
                EXPECT_GT(text.y - advance, 64 + metrics.descent()) << c.days;
            } else {
                // Level text is centred on x. An odd advance puts the extra pixel on the right: 33
                // gives x - 16 to x + 17.
                spans.emplace_back(text.x - advance / 2, text.x + advance - advance / 2);
                EXPECT_GT(text.y - metrics.ascent(), 64 + metrics.descent()) << c.days;
            }
        }
        // An exact count, so a day whose total was left out for want of room fails here.
        ASSERT_EQ(spans.size(), static_cast<size_t>(c.days)) << c.days;
        std::sort(spans.begin(), spans.end());
        // After sorting by left edge, comparing neighbours is enough. Spans that merely touch fail
        // as well.
        for (size_t i = 1; i < spans.size(); ++i) {
            EXPECT_LT(spans[i - 1].second, spans[i].first) << c.days << " days, day " << i;
        }
    }
}

// Past the palette's colours each project still looks its own, and the PNG and the SVG hatch it as
// the scene says.
TEST(ChartSceneTest, ManyProjectsStayDistinguishable)
{
    for (const size_t count : {size_t{14}, size_t{48}}) {
        const ChartScene scene = ChartScene::build(handmade(3, 60, manyProjects(count)));
        const QImage image = QImage::fromData(ChartPainter(scene).png());
        const std::string svg = chartSvg(scene);
        std::set<std::pair<QRgb, ChartScene::Hatch>> looks;
        for (const ChartScene::Rect& rect : scene.rects) {
            // The 14 by 14 rectangles are taken as the legend's swatches. Only the first project
            // has bars here, so the others can be seen nowhere else.
            if (rect.width != 14 || rect.height != 14) {
                continue;
            }
            looks.insert({rect.fill.rgb(), rect.hatch});
            if (rect.hatch == ChartScene::Hatch::None) {
                continue;
            }
            // One pattern exists for each pair of hatch and colour. The id joins the hatch's
            // number and the colour in upper case without its "#", as in "hatch1-AA0066".
            const std::string id = "hatch" + std::to_string(static_cast<int>(rect.hatch)) + "-" +
                                   rect.fill.name().toUpper().mid(1).toStdString();
            EXPECT_NE(svg.find("<pattern id=\"" + id + "\""), std::string::npos) << id;
            EXPECT_NE(svg.find("fill=\"url(#" + id + ")\""), std::string::npos) << id;
            const std::vector<QRect> lines = ChartScene::hatchLines(rect.hatch);
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    // The tile repeats from the picture's corner, not from the swatch's, so the
                    // same pixel of two swatches may fall on different parts of the tile.
                    const QPoint inTile(x % ChartScene::hatchTile, y % ChartScene::hatchTile);
                    const bool onLine = std::any_of(lines.begin(), lines.end(),
                                                    [&](const QRect& line) { return line.contains(inTile); });
                    // ASSERT stops at the first wrong pixel instead of reporting up to 196 for one
                    // swatch.
                    ASSERT_EQ(image.pixelColor(x, y), onLine ? ChartScene::hatchColour : rect.fill)
                        << x << "," << y;
                }
            }
        }
        // Two projects sharing both fill and hatch would fall together in the set and make it
        // smaller.
        EXPECT_EQ(looks.size(), count);
    }
}

TEST(ChartSceneTest, AShortenedLegendNameShowsItInFull)
{
    const QString full = QString::fromUtf8("Интеграция с банком и платежными системами");
    const ChartScene scene = ChartScene::build(handmade(3, 60, {full.toStdString(), "Сайт"}));
    const auto shown = [&](const QString& text) {
        return *std::find_if(scene.texts.begin(), scene.texts.end(),
                             [&](const ChartScene::Text& item) { return item.text.startsWith(text); });
    };
    // The first ten characters find the legend text whether or not its end was cut off.
    const ChartScene::Text cut = shown(full.left(10));
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026)));
    // A text's y is its baseline, so 4 pixels higher lies within the letters.
    EXPECT_EQ(scene.tipAt(cut.x + 20, cut.y - 4), full);
    EXPECT_EQ(scene.tipAt(cut.x - 15, cut.y - 4), full); // over the swatch
    const ChartScene::Text whole = shown(QString::fromUtf8("Сайт"));
    // A name shown whole has no tip.
    EXPECT_EQ(scene.tipAt(whole.x + 20, whole.y - 4), QString());
    EXPECT_NE(chartSvg(scene).find("<title>" + full.toStdString() + "</title>"), std::string::npos);
}

TEST(ChartSvgTest, IsWellFormedAndTheSameEveryTime)
{
    const std::string svg = chartSvg(ChartScene::build(chart()));
    // The chart is built twice from the start, so anything that varies between two builds would
    // show as a difference.
    EXPECT_EQ(chartSvg(ChartScene::build(chart())), svg);

    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QStringList texts;
    QStringList titles;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("text")) {
            // readElementText raises an error when it meets a child element, so markup left
            // unescaped inside a text also ends in the hasError check below.
            texts << xml.readElementText();
        } else if (xml.name() == QLatin1String("title")) {
            titles << xml.readElementText();
        }
    }
    // atEnd is true after an error as well, so the loop's end alone does not prove the document
    // was read through.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("<A&B> \"x\"")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Альфа")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("с 01/03/2024 по 04/03/2024")));
    // One stack per project and day, each with its tip; the day totals above the bars.
    EXPECT_EQ(titles.size(), 4);
    // Two entries of 61 minutes make 2:02. The entry without a task gets a label of its own
    // instead of an empty line.
    EXPECT_TRUE(titles.contains(
        QString::fromUtf8("Beta\n02/03/2024 (сб)\n(без задачи): 1:01\nCode: 1:01\nВсего: 2:02")));
    for (const char* total : {"3:02", "2:02", "1:01"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(total))) << total;
    }
}

TEST(ChartSvgTest, AnEmptyPeriodSaysSo)
{
    ChartData data;
    data.choice = exampleChoice();
    const std::string svg = chartSvg(ChartScene::build(data));
    EXPECT_NE(svg.find("Нет записей за период"), std::string::npos);
}

TEST(ChartWindowTest, HoverTipsAndSavingAsPngOrSvg)
{
    TempDir dir;
    FakeFileDialogs dialogs;
    ScriptedPrompter prompter;
    ChartWindow window(chart(), dialogs, prompter);
    // The scene belongs to the window's canvas, so this reference is good only while the window
    // lives.
    const ChartScene& scene = window.canvas().scene();

    const auto stack = std::find_if(scene.rects.begin(), scene.rects.end(),
                                    [](const ChartScene::Rect& rect) { return !rect.tip.isEmpty(); });
    ASSERT_NE(stack, scene.rects.end());
    EXPECT_EQ(scene.tipAt(stack->x + 1, stack->y + 1), stack->tip);
    EXPECT_EQ(scene.tipAt(0, 0), QString());

    // The window asks the dialog at each save, so the answer can be changed between calls. The
    // ending of the chosen name decides the format, although the dialog is offered "png" by
    // default.
    dialogs.answer = dir.file("chart.svg");
    ASSERT_TRUE(window.save());
    EXPECT_EQ(readBytes(*dialogs.answer), chartSvg(scene));
    // Colours keep the form earlier files have: six upper-case hex digits.
    EXPECT_NE(chartSvg(scene).find(" height=\"44\" fill=\"#AA0066\"/>"), std::string::npos);
    EXPECT_EQ(dialogs.requests.back().defaultExtension, "png");

    dialogs.answer = dir.file("chart.png");
    ASSERT_TRUE(window.save());
    const QImage image(QString::fromStdString(*dialogs.answer));
    // One scene unit is one pixel, which lets the checks below use scene coordinates on the image.
    ASSERT_EQ(image.size(), QSize(scene.width, scene.height));
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0xAA0066u);
    EXPECT_EQ(image.pixelColor(stack->x + 1, stack->y + 1), stack->fill);
    EXPECT_TRUE(prompter.shown.empty());

    dialogs.answer = dir.file("no/such/folder.png");
    // The folder does not exist, so writing fails and save puts up a prompt, whose answer has to
    // be scripted beforehand.
    prompter.answer(PromptAnswer::Ok);
    EXPECT_FALSE(window.save());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Не удалось записать файл");
}

} // namespace

} // namespace zelta
