/*
 * Keeps two maps that mirror each other, link to account and account to links, so every change has
 * to go through Bind and Unbind.
 */
#include "server/session/LinkDirectory.h"

namespace tarvolo::server {

void LinkDirectory::Bind(LinkId link, int userId, std::string token) {
  // Without this, rebinding a link to another account would leave it listed under the old one.
  Unbind(link);
  bindings_[link] = Binding{userId, std::move(token)};
  linksByUser_[userId].insert(link);
}

void LinkDirectory::Unbind(LinkId link) {
  const auto found = bindings_.find(link);
  if (found == bindings_.end()) return;
  auto& links = linksByUser_[found->second.userId];
  links.erase(link);
  // Drops the empty set, and erases the binding last because its userId is still needed here.
  if (links.empty()) linksByUser_.erase(found->second.userId);
  bindings_.erase(found);
}

void LinkDirectory::UnbindUser(int userId) {
  // LinksOf returns a copy, so Unbind can change the set during the loop.
  for (LinkId link : LinksOf(userId)) Unbind(link);
}

std::optional<int> LinkDirectory::UserOf(LinkId link) const {
  const auto found = bindings_.find(link);
  if (found == bindings_.end()) return std::nullopt;
  return found->second.userId;
}

std::string LinkDirectory::TokenOf(LinkId link) const {
  const auto found = bindings_.find(link);
  return found == bindings_.end() ? std::string() : found->second.token;
}

std::vector<LinkId> LinkDirectory::LinksOf(int userId) const {
  const auto found = linksByUser_.find(userId);
  if (found == linksByUser_.end()) return {};
  return {found->second.begin(), found->second.end()};
}

}  // namespace tarvolo::server
