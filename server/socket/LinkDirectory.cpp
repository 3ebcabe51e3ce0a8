/*
 * Keeps two maps in step: each bound link with its account and a revoked flag, and each account
 * with its set of links. Revoking only sets the flag, so UserOf and LinksOf still see the link
 * while LiveUserOf does not.
 */
#include "server/socket/LinkDirectory.h"

namespace tarvolo::server {

void LinkDirectory::Bind(LinkId link, int userId) {
  // Without this, a link bound again to another account would stay listed under the old one too.
  Unbind(link);
  bindings_[link] = Binding{userId, false};
  linksByUser_[userId].insert(link);
}

void LinkDirectory::Unbind(LinkId link) {
  const auto found = bindings_.find(link);
  if (found == bindings_.end()) return;
  auto& links = linksByUser_[found->second.userId];
  links.erase(link);
  if (links.empty()) linksByUser_.erase(found->second.userId);
  bindings_.erase(found);
}

void LinkDirectory::UnbindUser(int userId) {
  // LinksOf returns a copy, so Unbind can shrink or drop the set during the loop.
  for (LinkId link : LinksOf(userId)) Unbind(link);
}

void LinkDirectory::RevokeUser(int userId) {
  const auto found = linksByUser_.find(userId);
  if (found == linksByUser_.end()) return;
  for (LinkId link : found->second) bindings_[link].revoked = true;
}

std::optional<int> LinkDirectory::UserOf(LinkId link) const {
  const auto found = bindings_.find(link);
  if (found == bindings_.end()) return std::nullopt;
  return found->second.userId;
}

std::optional<int> LinkDirectory::LiveUserOf(LinkId link) const {
  const auto found = bindings_.find(link);
  if (found == bindings_.end() || found->second.revoked) return std::nullopt;
  return found->second.userId;
}

std::vector<LinkId> LinkDirectory::LinksOf(int userId) const {
  const auto found = linksByUser_.find(userId);
  if (found == linksByUser_.end()) return {};
  return {found->second.begin(), found->second.end()};
}

}  // namespace tarvolo::server
