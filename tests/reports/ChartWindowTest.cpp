#include "reports/ChartWindow.h"
#include "reports/ChartCanvas.h"
#include "reports/ChartData.h"
#include "reports/ChartScene.h"
#include "reports/ChartSvg.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/ui/QtEnvironment.h"

#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// "Альфа" from an older installation, in Windows-1251.
const std::string oldProject = "\xC0\xEB\xFC\xF4\xE0";

ChartData chart()
{
    const std::string protocol =
        crlf({"1;202403010900;u;<A&B> \"x\";Design;", "1;202403011030;u;Beta;Code;", "2;202403011200;u;;;",
              "1;202403020900;u;Beta;Code;", "1;202403021000;u;Beta;;", "2;202403021100;u;;;"}) +
        "1;202403040900;u;" + oldProject + ";Test;\r\n2;202403041000;u;;;\r\n";
    ProtocolReader store;
    std::string errors;
    store.readContent(protocol, errors);
    store.compact(false, std::string());
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 1, 14, 7);
    choice.periodTo = localTime(2024, 3, 4, 14, 7);
    EntryTotals totals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo), "", "", false);
    totals.add(store, examplePresent());
    ChartData data;
    EXPECT_TRUE(ChartData::fromTotals(totals, choice, data));
    return data;
}

TEST(ChartSvgTest, IsWellFormedAndTheSameEveryTime)
{
    const std::string svg = chartSvg(ChartScene::build(chart()));
    EXPECT_EQ(chartSvg(ChartScene::build(chart())), svg);

    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QStringList texts;
    QStringList titles;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("text")) {
            texts << xml.readElementText();
        } else if (xml.name() == QLatin1String("title")) {
            titles << xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("<A&B> \"x\"")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Альфа")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("с 01/03/2024 по 04/03/2024")));
    // One stack per project and day, each with its tip; the day totals above the bars.
    EXPECT_EQ(titles.size(), 4);
    EXPECT_TRUE(titles.contains(
        QString::fromUtf8("Beta\n02/03/2024 (сб)\n(без задачи): 1:1\nCode: 1:1\nВсего: 2:2")));
    for (const char* total : {"3:2", "2:2", "1:1"}) {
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
    const ChartScene& scene = window.canvas().scene();

    const auto stack = std::find_if(scene.rects.begin(), scene.rects.end(),
                                    [](const ChartScene::Rect& rect) { return !rect.tip.isEmpty(); });
    ASSERT_NE(stack, scene.rects.end());
    EXPECT_EQ(scene.tipAt(stack->x + 1, stack->y + 1), stack->tip);
    EXPECT_EQ(scene.tipAt(0, 0), QString());

    dialogs.answer = dir.file("chart.svg");
    ASSERT_TRUE(window.save());
    EXPECT_EQ(readBytes(*dialogs.answer), chartSvg(scene));
    // Colours keep the form earlier files have: six upper-case hex digits.
    EXPECT_NE(chartSvg(scene).find(" height=\"44\" fill=\"#AA0066\"/>"), std::string::npos);
    EXPECT_EQ(dialogs.requests.back().defaultExtension, "png");

    dialogs.answer = dir.file("chart.png");
    ASSERT_TRUE(window.save());
    const QImage image(QString::fromStdString(*dialogs.answer));
    ASSERT_EQ(image.size(), QSize(scene.width, scene.height));
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0xAA0066u);
    EXPECT_EQ(image.pixelColor(stack->x + 1, stack->y + 1), stack->fill);
    EXPECT_TRUE(prompter.shown.empty());

    dialogs.answer = dir.file("no/such/folder.png");
    prompter.answer(PromptAnswer::Ok);
    EXPECT_FALSE(window.save());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Не удалось записать файл");
}

} // namespace
