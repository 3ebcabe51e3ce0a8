/*
 * Shows a long list with only as many row nodes as the viewport needs. ReloadData asks the source
 * for the row count and heights and turns them into parallel arrays of sizes and offsets; Layout
 * then compares these with the scroll offset to choose, bind and place rows. Scrolling only
 * changes the offset and runs Layout again. Row nodes move between the visible set and a pool of
 * hidden ones, so a reload must come before new data shows.
 */
#include "client/core/runtime/widgets/RecycledList.h"

#include <algorithm>

#include "client/core/runtime/Node.h"

namespace tarvolo::runtime {

void RecycledList::SetCellTemplate(Node* cellTemplate) {
  template_ = cellTemplate;
  if (template_) template_->SetActive(false);
}

Node& RecycledList::ContentNode() {
  if (!content_) {
    content_ = &node().CreateChild("Content");
    RectTransform& rect = content_->Rect();
    rect.anchorMin = {0.0F, 0.0F};
    rect.anchorMax = {1.0F, 1.0F};
    rect.sizeDelta = {};
  }
  return *content_;
}

float RecycledList::ContentSize() const {
  if (sizes_.empty()) return 0.0F;
  // Spacing lies between rows, not after the last. Three rows of 40 with spacing 10 start at 0, 50
  // and 100, giving 140.
  return offsets_.back() + sizes_.back();
}

float RecycledList::MaxScroll() const { return std::max(0.0F, ContentSize() - node().Size().y); }

float RecycledList::NormalizedScrollPosition() const {
  const float range = MaxScroll();
  return range > 0.0F ? scroll_ / range : 0.0F;
}

void RecycledList::ReloadData(bool keepPosition) {
  sizes_.clear();
  offsets_.clear();
  const int count = source_ ? std::max(0, source_->GetNumberOfCells(*this)) : 0;
  float offset = 0.0F;
  for (int i = 0; i < count; ++i) {
    const float size = std::max(0.0F, source_->GetCellViewSize(*this, i));
    offsets_.push_back(offset);
    sizes_.push_back(size);
    offset += size + spacing;
  }
  // Every visible row goes back to the pool first. Layout leaves rows it keeps unbound, so without
  // this they would go on showing the old data.
  for (const Cell& cell : visible_) {
    cell.node->SetActive(false);
    pool_.push_back(cell.node);
  }
  visible_.clear();
  // Needs the new sizes, because the maximum scroll is worked out from them.
  scroll_ = keepPosition ? std::clamp(scroll_, 0.0F, MaxScroll()) : 0.0F;
  Layout();
}

void RecycledList::ClearAll() {
  // The row nodes are destroyed here, not pooled. Source, template and content node stay set, so a
  // later reload can build the list again.
  for (const Cell& cell : visible_) cell.node->Destroy();
  for (Node* cell : pool_) cell->Destroy();
  visible_.clear();
  pool_.clear();
  sizes_.clear();
  offsets_.clear();
  scroll_ = 0.0F;
}

void RecycledList::SetScrollPosition(float position) {
  const float clamped = std::clamp(position, 0.0F, MaxScroll());
  if (clamped == scroll_) return;
  scroll_ = clamped;
  Layout();
  onScrolled.Invoke(NormalizedScrollPosition());
}

void RecycledList::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetScrollPosition(scroll_ + event.delta.y);
}

// Makes the rows that intersect the viewport exist, recycling the ones that left it.
void RecycledList::Layout() {
  const float viewport = node().Size().y;
  const float top = scroll_;
  const float bottom = scroll_ + viewport;
  auto inView = [&](int i) {
    const auto index = static_cast<std::size_t>(i);
    // Both comparisons are strict, so a row that only touches an edge of the viewport is out of
    // view.
    return offsets_[index] < bottom && offsets_[index] + sizes_[index] > top;
  };

  // Rows that left the view are released before new ones are sought, so one pass can reuse them.
  std::vector<Cell> kept;
  for (const Cell& cell : visible_) {
    // The bounds test guards the array access inside inView and has to stay first.
    if (cell.dataIndex < static_cast<int>(sizes_.size()) && inView(cell.dataIndex)) {
      kept.push_back(cell);
    } else {
      cell.node->SetActive(false);
      pool_.push_back(cell.node);
    }
  }
  visible_ = std::move(kept);

  for (int i = 0; i < static_cast<int>(sizes_.size()); ++i) {
    if (!inView(i)) continue;
    auto existing = std::find_if(visible_.begin(), visible_.end(), [&](const Cell& c) { return c.dataIndex == i; });
    Node* cellNode = existing != visible_.end() ? existing->node : nullptr;
    if (!cellNode) {
      if (!pool_.empty()) {
        cellNode = pool_.back();
        pool_.pop_back();
      } else if (template_) {
        std::unique_ptr<Node> copy = template_->Clone();
        cellNode = &ContentNode().AddChild(std::move(copy));
      } else {
        cellNode = &ContentNode().CreateChild("Cell");
      }
      cellNode->SetActive(true);
      visible_.push_back({i, cellNode});
      // Binding happens only when a node takes on an index; rows that stay in view are just moved.
      if (source_) source_->SetCellView(*this, *cellNode, i);
    }
    RectTransform& rect = cellNode->Rect();
    rect.anchorMin = {0.0F, 1.0F};
    rect.anchorMax = {1.0F, 1.0F};
    rect.pivot = {0.5F, 1.0F};
    rect.sizeDelta = {0.0F, sizes_[static_cast<std::size_t>(i)]};
    // Scrolling is applied to each row while the content node stays still. A row at offset 100
    // with scroll 30 sits at -70, that is 70 below the top.
    rect.anchoredPosition = {0.0F, -(offsets_[static_cast<std::size_t>(i)] - scroll_), 0.0F};
  }
  // Newly shown rows were appended, so scrolling back would leave row 2 behind rows 3 and 4
  // without this sort.
  std::sort(visible_.begin(), visible_.end(), [](const Cell& a, const Cell& b) { return a.dataIndex < b.dataIndex; });
}

void RecycledList::OnDestroy() {
  source_ = nullptr;
  template_ = nullptr;
  content_ = nullptr;
  visible_.clear();
  pool_.clear();
}

}  // namespace tarvolo::runtime
