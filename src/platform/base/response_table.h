#pragma once
// Response tables: a class lists its rows in a static constexpr array in its
// .cpp and answers Find with
//
//   using R = TResponseRow<vmGeneralDlg>;
//   constexpr R kResponses[] = {
//     R::Command(IDOK, &vmGeneralDlg::CmOk),
//     R::Notify(500, LBN_SELCHANGE, &vmGeneralDlg::ListChanged),
//     R::Message(WM_SIZE, &vmGeneralDlg::EvSize),
//     R::Enabler(24322, &vmGeneralDlg::CeDisable),
//   };
//   bool vmGeneralDlg::Find(TEventInfo& info) {
//     return FindResponse(kResponses, info) || vmCfgWindow::Find(info);
//   }
//
// Rows are searched in order; the first that matches answers.
#include <span>

#include "platform/base/command_enabler.h"
#include "platform/base/event_handler.h"

template <class T>
struct TResponseRow {
  using CommandFn = void (T::*)();
  using MessageFn = LRESULT (T::*)(WPARAM, LPARAM);
  using EnablerFn = void (T::*)(TCommandEnabler&);

  // A command: a menu item, accelerator or gadget (code 0 or 1), or a
  // button's click (BN_CLICKED is 0).
  static constexpr TResponseRow Command(int id, CommandFn fn) {
    return {TEventInfo::Kind::Command, WM_COMMAND, id, 0, fn, nullptr, nullptr};
  }
  // A child control's notification: control id and notification code.
  static constexpr TResponseRow Notify(int id, unsigned code, CommandFn fn) {
    return {TEventInfo::Kind::Notify, WM_COMMAND, id, code, fn, nullptr, nullptr};
  }
  // A message by number; the handler gets wParam and lParam and answers.
  static constexpr TResponseRow Message(UINT msg, MessageFn fn) {
    return {TEventInfo::Kind::Message, msg, 0, 0, nullptr, fn, nullptr};
  }
  // The enabler of a command id.
  static constexpr TResponseRow Enabler(int id, EnablerFn fn) {
    return {TEventInfo::Kind::Enabler, WM_COMMAND, id, 0, nullptr, nullptr, fn};
  }

  constexpr bool Matches(const TEventInfo& info) const {
    if (kind != info.kind) return false;
    switch (kind) {
      case TEventInfo::Kind::Message: return msg == info.msg;
      case TEventInfo::Kind::Command:
      case TEventInfo::Kind::Enabler: return id == info.id;
      case TEventInfo::Kind::Notify: return id == info.id && code == info.code;
    }
    return false;
  }

  static LRESULT Invoke(TEventHandler& target, const void* row, WPARAM w, LPARAM l) {
    const TResponseRow& r = *static_cast<const TResponseRow*>(row);
    T& self = static_cast<T&>(target);
    if (r.message) return (self.*r.message)(w, l);
    if (r.enabler) {
      (self.*r.enabler)(*reinterpret_cast<TCommandEnabler*>(l));
      return 0;
    }
    (self.*r.command)();
    return 0;
  }

  TEventInfo::Kind kind;
  UINT msg;
  int id;
  unsigned code;
  CommandFn command;
  MessageFn message;
  EnablerFn enabler;
};

// Finds info in table; on a hit fills info with the row and how to run it.
template <class T, std::size_t N>
bool FindResponse(const TResponseRow<T> (&table)[N], TEventInfo& info) {
  for (const TResponseRow<T>& row : std::span(table)) {
    if (!row.Matches(info)) continue;
    info.row = &row;
    info.invoke = &TResponseRow<T>::Invoke;
    return true;
  }
  return false;
}
