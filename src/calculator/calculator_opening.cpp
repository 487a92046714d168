/*
 * Runs the opening steps of the window: title, cone type list, web banner or header picture, and
 * then the exchange steps. The defaults are set before the command line import, because an import
 * can replace them with the values of its file.
 */
#include "calculator/calculator_window.h"

#include "platform/core/text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/network.h"
#include "shell/app.h"

namespace calculator {

namespace {

const QString kTitlePrefix = platform::programName() + QStringLiteral(" v. ");
const QString kBannerPath = QStringLiteral("/proyectos/CorvaneRing/cabCorvaneRings.html");
const QString kBannerMarker = QStringLiteral("cabCorvaneRings.swf");
constexpr int kBannerTimeoutSeconds = 80;
// The order matters: PreselectConeType returns a position in this list, so 1 selects PELLUCID
// MARGINAL DEGENERATION.
const QStringList kConeTypes = {QStringLiteral("OVAL CONES"), QStringLiteral("PELLUCID MARGINAL DEGENERATION"),
                                QStringLiteral("NIPPLE CONES")};

} // namespace

void CorvaneRingsCalculator::Event_Open()
{
    using platform::Str;
    const AppCorvaneRingsCalculator* app = App();
    setWindowTitle(kTitlePrefix + Str(app->MajorVersion()) + u'.' + Str(app->MinorVersion()) + u'.'
                   + Str(app->BugVersion()) + u'.' + Str(app->NonReleaseVersion()));

    for (const QString& coneType : kConeTypes)
        CmbBowties()->addItem(coneType);
    CmbBowties()->setCurrentIndex(0);

    txtName()->setFocus();
    m_flgSelect = 0;

    showBannerOrHeader();
    importFromCommandLine();
    setUpExchangeFolder();
}

// Leaves one of two controls visible at the same spot: the browser view if the banner page was
// found and loaded, otherwise the picture. An empty origin skips both the connection test and the
// request.
void CorvaneRingsCalculator::showBannerOrHeader()
{
    const QString origin = platform::bannerOrigin();
    bool banner = false;
    if (!origin.isEmpty() && platform::isConnected()) {
        // A page that begins with the marker counts as no banner.
        banner =
            platform::httpFind(origin + kBannerPath, kBannerMarker, kBannerTimeoutSeconds) == platform::FoundAt::Later;
    }
    imgCabecera()->setVisible(!banner);
    HTMLViewer1()->setVisible(banner);
    imgCabecera()->move(0, 0);
    HTMLViewer1()->move(0, 0);
    // Without a browser view (its module missing or broken) the header picture stays.
    if (banner && !HTMLViewer1()->LoadURL(origin + kBannerPath)) {
        imgCabecera()->setVisible(true);
        HTMLViewer1()->setVisible(false);
    }
}

} // namespace calculator
