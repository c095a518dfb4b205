#pragma once

class CSimulateView;

// The earlier release's exit of the field window (DecideLeaveField): the
// project's edited field stays open behind the program frame, any other
// field is closed, after the save question when it holds changes.
void LeaveOrCloseField(CSimulateView& view);
