// The music dialog's note list over any text a program file may hold as a
// music block's notes, edited by any sequence of the dialog's buttons.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/NoteList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  NoteListModel list(data.ConsumeRandomLengthString(256));
  for (int step = data.ConsumeIntegralInRange<int>(0, 32); step > 0 && data.remaining_bytes() > 0; --step) {
    const NoteItem item{data.ConsumeIntegral<int>(), data.ConsumeIntegral<int>(), data.ConsumeIntegralInRange<int>(0, 1),
                        data.ConsumeIntegralInRange<int>(-1, 3)};
    const int lines = static_cast<int>(list.Lines().size());
    switch (data.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
        list.Add(item);
        break;
      case 1:
        list.Insert(item);
        break;
      case 2:
        list.Modify(item);
        break;
      case 3:
        list.Delete();
        break;
      case 4:
        list.SetTempoForAll(item.tempo);
        break;
      default:
        // The list box selects one of its lines or none.
        list.Select(data.ConsumeIntegralInRange<int>(-1, lines - 1));
        break;
    }
    if (list.Selection() < -1 || list.Selection() >= static_cast<int>(list.Lines().size())) std::abort();
  }
  return 0;
}
