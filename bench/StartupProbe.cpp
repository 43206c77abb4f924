// Starts Brindlet exactly as its main() does and prints "drawn" the moment the first history row
// of the home screen has been painted, then quits. The start-up benchmark times it as a process
// against EmptyWindowProbe.
#include "FirstPaint.h"
#include "app/BrindletMain.h"
#include "screens/home/HomeCells.h"

#include <optional>

int main(int argc, char** argv) {
    std::optional<brindlet::bench::FirstPaint> firstPaint;
    return brindlet::brindletMain(argc, argv, [&] {
        firstPaint.emplace([](const QWidget& widget) {
            for (const QWidget* at = &widget; at; at = at->parentWidget())
                if (dynamic_cast<const brindlet::HistoryCustomCell*>(at)) return true;
            return false;
        });
    });
}
