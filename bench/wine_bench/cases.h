// The cases of the bench, each in a file of its own that says what it measures and against
// which floor. Each adds to rows its own rows, every one beside the row of its floor.
#pragma once

#include <windows.h>

#include <vector>

#include "bench/wine_bench/bench_folder.h"
#include "bench/wine_bench/pictures.h"
#include "bench/wine_bench/report.h"

namespace cp::bench {

void benchStart(const BenchFolder& folder, int runs, std::vector<Row>& rows);
void benchPaste(const BenchFolder& folder, HWND owner, Size size, int runs, std::vector<Row>& rows);
void benchPasteMemory(const BenchFolder& folder, HWND owner, Size size, int runs,
                      std::vector<Row>& rows);
void benchPasteFile(const BenchFolder& folder, HWND owner, Size size, int runs,
                    std::vector<Row>& rows);
void benchPasteFileMemory(const BenchFolder& folder, HWND owner, Size size, int runs,
                          std::vector<Row>& rows);
void benchPng(Size size, int runs, std::vector<Row>& rows);
void benchCopiedPng(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows);
void benchPhoto(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows);
void benchGenerate(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows);
void benchStagingCheck(const BenchFolder& folder, Size size, int runs, std::vector<Row>& rows);
void benchLargestPicture(const BenchFolder& folder, HWND owner, std::vector<Row>& rows);
void benchFill(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows);
void benchWebFill(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows);
void benchPageFill(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows);
void benchDrop(const BenchFolder& folder, int runs, std::vector<Row>& rows);

}  // namespace cp::bench
