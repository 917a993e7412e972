// The product's web site: the one address every link of the program and the
// update check start from, and the pages under it.
#pragma once

#include <QString>
#include <QUrl>

namespace mq {

inline constexpr char kProductSite[] = "https://www.marbeloquint.example";

// The version file the update check reads and the page it offers, and the
// online help page.
inline constexpr char kVersionFilePath[] = "/currentversion.txt";
inline constexpr char kDownloadPagePath[] = "/download-marbeloquint/";
inline constexpr char kOnlineHelpPath[] = "/help";

// The donation service's page for the program.
inline constexpr char kDonationPage[] =
    "https://www.paypal.com/donate/?business=donate%40marbeloquint.example";

// A page of the site: the site's address followed by the path.
inline QUrl SitePage(const QString& site, const char* path) {
    return QUrl(site + QString::fromLatin1(path));
}

// The site as its links show it: the address without its scheme
// ("www.marbeloquint.example").
inline QString SiteShownAs(const QString& site) { return QUrl(site).host(); }

}  // namespace mq
