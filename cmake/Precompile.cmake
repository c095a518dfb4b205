# Most of the time a translation unit of ours takes goes into Qt's and
# GoogleTest's headers. With clang a target compiles them once into a
# precompiled header that its translation units load lazily (a Qt dialog's
# file compiles in about a third of the time). GCC's precompiled headers
# are hundreds of megabytes each and save little, so GCC builds go without;
# there a missing include still shows.
set(CORVAN_PCH_QT_GUI <QColor> <QFont> <QImage> <QPainter> <QString> <QStringList>)
set(CORVAN_PCH_QT_WIDGETS ${CORVAN_PCH_QT_GUI} <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit>
    <QPushButton> <QWidget>)
set(CORVAN_PCH_GTEST <gmock/gmock.h> <gtest/gtest.h>)

function(corvan_precompile target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  # Without the time stamp ccache can cache what uses the header.
  target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

# A target of one file reuses the header of a target compiled alike.
function(corvan_precompile_from target host)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
