/*
 * Creates requests and looks up their reply headers; the private constructor is why the factories
 * use new instead of make_shared.
 */
#include "platform/net/HttpRequest.h"

#include <strings.h>

namespace eng {

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
  return std::shared_ptr<HttpRequest>(new HttpRequest(Method::Get, std::move(url), {}));
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, FormFields fields) {
  return std::shared_ptr<HttpRequest>(new HttpRequest(Method::PostForm, std::move(url), std::move(fields)));
}

// The first match wins. Lengths are compared first because a string_view need not end in a null.
std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers_)
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  return {};
}

}  // namespace eng
