// The C(x) view's kept picture of its thin profiles when its memory cannot
// be had: the view reports it as a failure of its drawing, once, draws the
// rest, and the next paint that has the memory draws the picture.

#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "voltammetry/cyclic_runs.h"
#include "voltammetry/cyclic_series.h"
#include "voltammetry/profile_layer.h"

#include <QImage>

namespace {

const QString fatal = QStringLiteral("fatal error in cyclic");

QImage noMemory(QSize)
{
    return {};
}

class ProfileLayerTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        cyclic::setCyclicSimulator(&cyclic_test::handFilledRun);
        cyclic_test::currentShape() = {};
        cyclic::forgetProfileLayer();
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.itype = 36;
        Module1.ires = 1;
        Module1.icyclic = 2;
        cyclic_test::storeSeries(1, cyclic_test::workedExample());
    }

    void TearDown() override
    {
        cyclic::setProfileImageMaker(nullptr);
        cyclic::setCyclicSimulator(nullptr);
        cyclic::forgetProfileLayer();
        GuiTest::TearDown();
    }

    // Pixels of the profiles' colours (blue, red or green, no other
    // channel) in image.
    static int profilePixels(const QImage &image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int channels = (qRed(p) > 40) + (qGreen(p) > 40) + (qBlue(p) > 40);
                n += channels == 1 && qRed(p) + qGreen(p) + qBlue(p) > 100 ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(ProfileLayerTest, APictureWithoutMemoryIsReportedAsTheViewsFailure)
{
    cyclic::setProfileImageMaker(&noMemory);
    const long long before = cyclic::profileLayerDrawCount();
    const QImage failed = paintPlot(36, 800, 600);
    savePicture(failed, QStringLiteral("voltammetry/layer_without_memory"));
    paintPlot(36, 800, 600);
    processEvents();
    EXPECT_EQ(fake.messages.count(fatal), 1);
    EXPECT_EQ(cyclic::profileLayerDrawCount(), before);

    cyclic::setProfileImageMaker(nullptr);
    const QImage drawn = paintPlot(36, 800, 600);
    processEvents();
    savePicture(drawn, QStringLiteral("voltammetry/layer_with_memory"));
    EXPECT_EQ(cyclic::profileLayerDrawCount(), before + 1);
    EXPECT_EQ(fake.messages.count(fatal), 1);
    EXPECT_GT(profilePixels(drawn), 1000);
    EXPECT_LT(profilePixels(failed), profilePixels(drawn) / 10);
}

} // namespace
