#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "program/Block.h"

// Builds a linked program the way the editor shapes one: a start block, the
// flow, an end block; an if with its two branches (a placeholder for an
// empty one) and its join; a loop with its body and its end. Blocks are
// listed in flow order. Nested bodies are written as lambdas:
//
//   ProgramBuilder b("主程序1");
//   b.If("通用变量1>0", [&] { b.Add(BLOCK_BREAK); }, {});
//   b.Loop(BLOCK_FOR, [&] { b.Add(BLOCK_DELAY).m_fParam = 0.5f; });
//   BlockList program = b.Finish();
class ProgramBuilder {
 public:
  using Body = std::function<void()>;

  explicit ProgramBuilder(std::string_view name = "主程序1") {
    CBlock& start = Append(BLOCK_START);
    start.m_strName = std::string(name);
  }

  // A statement after the current tail, with its kind's defaults.
  CBlock& Add(std::int32_t kind) { return Append(kind); }

  // An if with its branches and join; returns the if block.
  CBlock& If(std::string_view condition, const Body& thenBody = {}, const Body& elseBody = {}) {
    CBlock& ifBlock = Append(BLOCK_IF);
    ifBlock.m_strName = std::string(condition);
    const Place outer = place_;
    CBlock* thenTail = Branch(ifBlock, outer.column - 4, 2 * outer.branch + 1, thenBody);
    elseLinkPending_ = &ifBlock;
    CBlock* elseTail = Branch(ifBlock, outer.column + 4, 2 * outer.branch + 2, elseBody);
    place_ = {thenTail->m_nRow > elseTail->m_nRow ? thenTail->m_nRow : elseTail->m_nRow, outer.column, outer.branch};
    auto join = std::make_unique<CBlock>(BLOCK_JOIN, place_.row + 1, outer.column, outer.branch, thenTail, elseTail);
    thenTail->m_pNext = join.get();
    elseTail->m_pNext = join.get();
    return Close(ifBlock, std::move(join));
  }

  // A while, for, forever or do loop with its body and closing block;
  // returns the loop block.
  CBlock& Loop(std::int32_t kind, const Body& body = {}) {
    CBlock& loop = Append(kind);
    if (body) body();
    CBlock* tail = tail_;
    auto end = std::make_unique<CBlock>(BLOCK_LOOP_END, tail->m_nRow + 1, place_.column, place_.branch, &loop, nullptr);
    tail->m_pNext = end.get();
    return Close(loop, std::move(end));
  }

  // The last block added; after an if or loop, its join or loop end.
  CBlock& Tail() const { return *tail_; }

  BlockList Finish() {
    Append(BLOCK_END);
    return std::move(blocks_);
  }

 private:
  struct Place {
    std::int32_t row, column, branch;
  };

  CBlock& Append(std::int32_t kind) {
    auto block = std::make_unique<CBlock>(kind, tail_ ? place_.row + 1 : 0, place_.column, place_.branch, tail_, nullptr);
    if (elseLinkPending_ != nullptr) {
      elseLinkPending_->m_pElse = block.get();
      elseLinkPending_ = nullptr;
    } else if (tail_ != nullptr) {
      tail_->m_pNext = block.get();
    }
    tail_ = block.get();
    place_.row = block->m_nRow;
    blocks_.push_back(std::move(block));
    return *tail_;
  }

  // Builds one branch below `ifBlock`; an empty branch holds a placeholder.
  CBlock* Branch(CBlock& ifBlock, std::int32_t column, std::int32_t branch, const Body& body) {
    tail_ = &ifBlock;
    place_ = {ifBlock.m_nRow, column, branch};
    if (body) body();
    if (tail_ == &ifBlock) Append(BLOCK_EMPTY);
    return tail_;
  }

  CBlock& Close(CBlock& opening, std::unique_ptr<CBlock> closing) {
    place_ = {closing->m_nRow, opening.m_nColumn, opening.m_nBranch};
    tail_ = closing.get();
    blocks_.push_back(std::move(closing));
    return opening;
  }

  BlockList blocks_;
  CBlock* tail_ = nullptr;
  CBlock* elseLinkPending_ = nullptr;
  Place place_{0, 0, 0};
};
