/*
 * Builds the route table for requests about the app rather than one account, with handlers that
 * call back into this object, so it must outlive the routes and keep its address. The two handlers
 * that read input take all their fields through RequestFields, answer 422 with the first problem,
 * and only then use the values. The ban check combines LocateState with a list in the configured
 * settings; the contact form ends in the store.
 */
#include "server/rest/InfoRoutes.h"

#include "common/wire/APIName.h"
#include "server/rest/RequestFields.h"
#include "server/rest/StateRegions.h"

namespace tarvolo::server {

InfoRoutes::InfoRoutes(const ServerConfig& config, ServerStore& store, WallClock now)
    : config_(config), store_(store), now_(std::move(now)) {}

std::vector<Route> InfoRoutes::Routes() {
  return {
      {std::string(APIName::GetSettings), false, [this](const RouteCall& call) { return Settings(call); }},
      {std::string(APIName::GeolocationCheckBan), false, [this](const RouteCall& call) { return CheckBan(call); }},
      {std::string(APIName::checknetworkURL), false, [this](const RouteCall& call) { return CheckNetwork(call); }},
      {std::string(APIName::ContactUs), true, [this](const RouteCall& call) { return ContactUs(call); }},
  };
}

// The settings go out whole, without sign-in, so whatever is added to them reaches those callers
// too.
ApiReply InfoRoutes::Settings(const RouteCall&) { return Ok("Success", config_.settings); }

ApiReply InfoRoutes::CheckBan(const RouteCall& call) {
  RequestFields fields(call.payload);
  const auto latitude = fields.Number("Lat");
  const auto longitude = fields.Number("Long");
  // Has to come before the values are dereferenced: a missing or non-numeric field leaves its
  // optional empty.
  if (fields.Problem()) return Failure(422, *fields.Problem());
  if (*latitude < -90 || *latitude > 90 || *longitude < -180 || *longitude > 180) {
    return Failure(422, "Lat must lie from -90 to 90 and Long from -180 to 180");
  }
  const PlaceName place = LocateState(*latitude, *longitude);
  bool banned = false;
  // The match is exact, so entries must be spelled as in the region table: "Goa" matches, "goa"
  // does not. Without a list, or outside the table, banned stays false.
  if (const auto states = config_.settings.find("AppBannedStates");
      states != config_.settings.end() && states->is_array() && !place.state.empty()) {
    for (const auto& state : *states) banned = banned || (state.is_string() && state.get<std::string>() == place.state);
  }
  return Ok("Success", {{"IsBanned", banned}, {"State", place.state}, {"Country", place.country}});
}

ApiReply InfoRoutes::CheckNetwork(const RouteCall&) { return Ok("Success"); }

ApiReply InfoRoutes::ContactUs(const RouteCall& call) {
  RequestFields fields(call.payload);
  ContactMessage message;
  // The sender is the signed-in account, not a payload field; the route's sign-in flag guarantees
  // that user is set.
  message.userId = call.user->userId;
  auto email = fields.Text("Email", 254);
  auto subject = fields.Text("Subject", 200);
  auto description = fields.Text("Description", 4000);
  if (fields.Problem()) return Failure(422, *fields.Problem());
  if (email->find('@') == std::string::npos) return Failure(422, "Please enter valide email id.");
  message.email = std::move(*email);
  message.subject = std::move(*subject);
  message.description = std::move(*description);
  message.sentAt = now_();
  store_.Contacts().Save(message);
  return Ok("Thank you for contacting us. We will get back to you soon.");
}

}  // namespace tarvolo::server
