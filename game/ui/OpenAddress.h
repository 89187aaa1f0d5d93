#pragma once
#include <string>

namespace engine {
struct Context;
}

/// The store page of this game: "market://details?id=" and the package identifier.
std::string StorePageAddress();

/// Opens a web or store address through the platform: the browser on a desktop. A
/// "market://details?id=" address goes to the store's web page when the deployment
/// setting "storeWebPage" names one (the desktop default), with the identifier after it.
/// False, with a log line, when it cannot be opened.
bool OpenAddress(engine::Context& context, const std::string& address);
