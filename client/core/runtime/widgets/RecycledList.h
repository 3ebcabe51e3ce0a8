#pragma once
// A virtualised vertical list: only the rows in view exist as nodes, made from a row template and rebound
// to other data indices as the list scrolls. The data source answers how many rows there are, how tall each
// one is, and binds a row node to a data index.

#include <memory>
#include <string_view>
#include <vector>

#include "client/core/runtime/Listeners.h"
#include "client/core/runtime/PointerEvents.h"
#include "client/core/runtime/widgets/Selectable.h"

namespace tarvolo::runtime {

class RecycledList;

class RecycledListDataSource {
 public:
  virtual ~RecycledListDataSource() = default;
  virtual int GetNumberOfCells(RecycledList& list) = 0;
  virtual float GetCellViewSize(RecycledList& list, int dataIndex) = 0;
  // Binds `cell` (a copy of the row template) to the data at `dataIndex`; a recycled cell is bound again.
  virtual void SetCellView(RecycledList& list, Node& cell, int dataIndex) = 0;
};

class RecycledList : public Selectable, public DragReceiver {
 public:
  static constexpr std::string_view kKind = "recycledList";
  struct Cell {
    int dataIndex;
    Node* node;
  };

  // Runs with the normalised scroll position (0 at the start, 1 at the end) whenever it changes.
  Listeners<float> onScrolled;
  float spacing = 0.0F;

  // The data source must outlive the list or be cleared first (SetDataSource(nullptr)).
  void SetDataSource(RecycledListDataSource* source) { source_ = source; }
  RecycledListDataSource* dataSource() const { return source_; }
  // The template stays hidden; rows are copies of it.
  void SetCellTemplate(Node* cellTemplate);

  // Asks the data source again and rebinds the rows in view. With keepPosition the scroll offset is kept
  // (clamped to the new length), otherwise the list goes back to its start.
  void ReloadData(bool keepPosition = false);
  // Removes every row view.
  void ClearAll();

  float ScrollPosition() const { return scroll_; }
  void SetScrollPosition(float position);
  float NormalizedScrollPosition() const;
  float ContentSize() const;
  const std::vector<Cell>& VisibleCells() const { return visible_; }

  void OnBeginDrag(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}

 protected:
  void OnDestroy() override;

 private:
  Node& ContentNode();
  void Layout();
  float MaxScroll() const;

  RecycledListDataSource* source_ = nullptr;
  Node* template_ = nullptr;
  Node* content_ = nullptr;
  std::vector<float> sizes_;
  std::vector<float> offsets_;
  std::vector<Cell> visible_;
  std::vector<Node*> pool_;
  float scroll_ = 0.0F;
};

}  // namespace tarvolo::runtime
