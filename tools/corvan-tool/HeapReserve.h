#pragma once

// Makes the heap grow in large steps backed by huge pages. A run of the
// tool reads a whole document at once, and on a virtual machine the first
// touch of every 4 KB page costs more than the work done in it: for a
// 5 MB program most of gen-c's time went into page faults.
void ReserveHeapInLargeSteps();
