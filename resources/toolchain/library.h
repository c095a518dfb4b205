/*
 * Controller library of the flow-chart programs.
 *
 * The build puts the controller model's define line in front of this text:
 *   DEV_SELECT_5PORT       five-port board, ATmega16
 *   DEV_SELECT_8PORT       eight-port board, ATmega16
 *   DEV_SELECT_8PORT_M64   eight-port board, ATmega64
 *
 * Connectors and lines
 * --------------------
 * A connector Pn carries up to four signal lines: its main line "Pn" and
 * the lines "PnB", "PnC" and "PnD". The generated statements name a line
 * by these words (the names may carry blanks around them), so every name
 * is a macro that gives the line number 4 * (n - 1) + (0, 1, 2, 3 for the
 * main line, B, C, D). The board routes each line to one controller pin;
 * LIBRARY_LINE_PINS below is that routing for the selected board.
 *
 * Five-port board (ATmega16):
 *   P1  PC0 PC1 PC2 PC3        P1 main, B, C, D
 *   P2  PC4 PC5 PC6 PC7
 *   P3  PB0 PB1 PB2 PB3
 *   P4  PB4 PB5 PB6 PB7        (PB5-PB7 are also the programming header)
 *   P5  PD2 PA0 --  PA1        main, B, D
 *   P6  PD7 PC0 --  PC1        B and D shared with P1 and P1B
 *   P7  PC2 PA2 --  PA3        main shared with P1C
 *   P8  PC3 PA4 --  PA5        main shared with P1D
 *   P9  PD0 PA6 --  PA7        main is the serial receive line
 *   P10 PD1                    the serial transmit line
 *   P11, P12, P13              second headers of P5, P6, P7 (main, B, D)
 *   P14 PC4, P15 PC5, P16 PC6  shared with P2, P2B, P2C
 *   Analog inputs: P5B P5D P7B P7D P8B P8D P9B P9D = ADC0 .. ADC7.
 *
 * Eight-port board (ATmega16):
 *   P1 .. P4 as on the five-port board
 *   P5  PD2 PA0 PD7 PA1
 *   P6  PC0 PC1 PA2 PC2        main, B, D shared with P1, P1B, P1C
 *   P7  PC3 PA3 PA4 PA5        main shared with P1D
 *   P8  PD0 PA6 PD1 PA7        main and C are the serial receive and transmit lines
 *   P11 .. P14                 second headers of P5 .. P8 (main, B, D)
 *   Analog inputs: P5B P5D P6C P7B P7C P7D P8B P8D = ADC0 .. ADC7.
 *
 * Eight-port board (ATmega64):
 *   P1 .. P8 main lines        PF0 .. PF7 = ADC0 .. ADC7
 *   P1B P1C P1D .. P8B P8C P8D PA0 .. PA7, PC0 .. PC7, PD0 .. PD7 in this order
 *   P11 PB0 PB1 -- PB2         main, B, D
 *   P12 PB3 PB4 -- PE2
 *   P13 PG0 PG1 -- PG2
 *   P14 PG3 PG4 -- PG4         B and D are one line
 *   Analog inputs: the main lines P1 .. P8.
 *
 * Fixed functions
 * ---------------
 *   Motors M1 .. M4: a speed line driven by a timer's PWM and a direction
 *   line. ATmega16: M1 PD5 (OC1A) / PD6, M2 PD4 (OC1B) / PD3; M3 and M4
 *   drive M1 and M2. ATmega64: M1 PB5 (OC1A) / PE4, M2 PB6 (OC1B) / PE5,
 *   M3 PB7 (OC1C) / PE6, M4 PE3 (OC3A) / PE7. M1 is the left wheel and M2
 *   the right wheel of the drive.
 *   Serial port: the controller's UART (USART0 on the ATmega64), 9600 baud
 *   8N1 from start-up, received bytes buffered by interrupt. The serial
 *   devices (sound player, colour sensor, remote receiver) sit on it; the
 *   line that their statements name is the serial connector.
 *   Time: a 1 ms timer tick counts the milliseconds since start-up (timer
 *   2 on the ATmega16, timer 0 on the ATmega64); delays and waits use it.
 *   Music: square-wave notes on the output connector's main line.
 *   LED display: four 7-segment digits behind shift registers; data on the
 *   connector's B line, clock on C, latch on D.
 *   LCD display: serial text at 9600 baud on the connector's main line:
 *   ESC 'B' level (backlight 0-3), ESC 'T' code (caption by type code),
 *   then the value in decimal and CR.
 *   Colour lamp: red, green and blue on the connector's B, C and D lines.
 *   Ultrasonic ranger: trigger on the main line, echo on the B line.
 *   Compass: heading as a pulse of 1 ms + 0.1 ms per degree on the main line.
 */
#ifndef CORVAN_LIBRARY_H
#define CORVAN_LIBRARY_H

#if !defined(DEV_SELECT_5PORT) && !defined(DEV_SELECT_8PORT) && !defined(DEV_SELECT_8PORT_M64)
#error "no controller model selected"
#endif

/* Code blocks hold the learner's own C, which names the controller's
   registers (DDRB, PORTB, ...) directly. */
#include <avr/io.h>
#include <stdint.h>

/* ---- line names ---- */

#define CONNECTOR_LINE(n, sub) (4 * ((n) - 1) + (sub))

#define P1  CONNECTOR_LINE(1, 0)
#define P1B CONNECTOR_LINE(1, 1)
#define P1C CONNECTOR_LINE(1, 2)
#define P1D CONNECTOR_LINE(1, 3)
#define P2  CONNECTOR_LINE(2, 0)
#define P2B CONNECTOR_LINE(2, 1)
#define P2C CONNECTOR_LINE(2, 2)
#define P2D CONNECTOR_LINE(2, 3)
#define P3  CONNECTOR_LINE(3, 0)
#define P3B CONNECTOR_LINE(3, 1)
#define P3C CONNECTOR_LINE(3, 2)
#define P3D CONNECTOR_LINE(3, 3)
#define P4  CONNECTOR_LINE(4, 0)
#define P4B CONNECTOR_LINE(4, 1)
#define P4C CONNECTOR_LINE(4, 2)
#define P4D CONNECTOR_LINE(4, 3)
#define P5  CONNECTOR_LINE(5, 0)
#define P5B CONNECTOR_LINE(5, 1)
#define P5C CONNECTOR_LINE(5, 2)
#define P5D CONNECTOR_LINE(5, 3)
#define P6  CONNECTOR_LINE(6, 0)
#define P6B CONNECTOR_LINE(6, 1)
#define P6C CONNECTOR_LINE(6, 2)
#define P6D CONNECTOR_LINE(6, 3)
#define P7  CONNECTOR_LINE(7, 0)
#define P7B CONNECTOR_LINE(7, 1)
#define P7C CONNECTOR_LINE(7, 2)
#define P7D CONNECTOR_LINE(7, 3)
#define P8  CONNECTOR_LINE(8, 0)
#define P8B CONNECTOR_LINE(8, 1)
#define P8C CONNECTOR_LINE(8, 2)
#define P8D CONNECTOR_LINE(8, 3)
#define P9  CONNECTOR_LINE(9, 0)
#define P9B CONNECTOR_LINE(9, 1)
#define P9D CONNECTOR_LINE(9, 3)
#define P10 CONNECTOR_LINE(10, 0)
#define P11  CONNECTOR_LINE(11, 0)
#define P11B CONNECTOR_LINE(11, 1)
#define P11D CONNECTOR_LINE(11, 3)
#define P12  CONNECTOR_LINE(12, 0)
#define P12B CONNECTOR_LINE(12, 1)
#define P12D CONNECTOR_LINE(12, 3)
#define P13  CONNECTOR_LINE(13, 0)
#define P13B CONNECTOR_LINE(13, 1)
#define P13D CONNECTOR_LINE(13, 3)
#define P14  CONNECTOR_LINE(14, 0)
#define P14B CONNECTOR_LINE(14, 1)
#define P14D CONNECTOR_LINE(14, 3)
#define P15 CONNECTOR_LINE(15, 0)
#define P16 CONNECTOR_LINE(16, 0)

#define LINE_COUNT 64

/* Motors, as code blocks may name them. */
#define M1 0
#define M2 1
#define M3 2
#define M4 3

/* ---- the routing of lines to pins ---- */

/* A pin: its I/O port (0 = A, 1 = B, ... 6 = G) and bit. */
#define PIN_AT(port, bit) ((uint8_t)((port) << 3 | (bit)))
#define NO_PIN 0xFF
#define PA_(b) PIN_AT(0, b)
#define PB_(b) PIN_AT(1, b)
#define PC_(b) PIN_AT(2, b)
#define PD_(b) PIN_AT(3, b)
#define PE_(b) PIN_AT(4, b)
#define PF_(b) PIN_AT(5, b)
#define PG_(b) PIN_AT(6, b)
#define NOLINE4 NO_PIN, NO_PIN, NO_PIN, NO_PIN

#if defined(DEV_SELECT_5PORT)
#define LIBRARY_LINE_PINS {                                \
    PC_(0), PC_(1), PC_(2), PC_(3),   /* P1 */             \
    PC_(4), PC_(5), PC_(6), PC_(7),   /* P2 */             \
    PB_(0), PB_(1), PB_(2), PB_(3),   /* P3 */             \
    PB_(4), PB_(5), PB_(6), PB_(7),   /* P4 */             \
    PD_(2), PA_(0), NO_PIN, PA_(1),   /* P5 */             \
    PD_(7), PC_(0), NO_PIN, PC_(1),   /* P6 */             \
    PC_(2), PA_(2), NO_PIN, PA_(3),   /* P7 */             \
    PC_(3), PA_(4), NO_PIN, PA_(5),   /* P8 */             \
    PD_(0), PA_(6), NO_PIN, PA_(7),   /* P9 */             \
    PD_(1), NO_PIN, NO_PIN, NO_PIN,   /* P10 */            \
    PD_(2), PA_(0), NO_PIN, PA_(1),   /* P11 = P5 */       \
    PD_(7), PC_(0), NO_PIN, PC_(1),   /* P12 = P6 */       \
    PC_(2), PA_(2), NO_PIN, PA_(3),   /* P13 = P7 */       \
    PC_(4), NO_PIN, NO_PIN, NO_PIN,   /* P14 */            \
    PC_(5), NO_PIN, NO_PIN, NO_PIN,   /* P15 */            \
    PC_(6), NO_PIN, NO_PIN, NO_PIN }  /* P16 */
#elif defined(DEV_SELECT_8PORT)
#define LIBRARY_LINE_PINS {                                \
    PC_(0), PC_(1), PC_(2), PC_(3),   /* P1 */             \
    PC_(4), PC_(5), PC_(6), PC_(7),   /* P2 */             \
    PB_(0), PB_(1), PB_(2), PB_(3),   /* P3 */             \
    PB_(4), PB_(5), PB_(6), PB_(7),   /* P4 */             \
    PD_(2), PA_(0), PD_(7), PA_(1),   /* P5 */             \
    PC_(0), PC_(1), PA_(2), PC_(2),   /* P6 */             \
    PC_(3), PA_(3), PA_(4), PA_(5),   /* P7 */             \
    PD_(0), PA_(6), PD_(1), PA_(7),   /* P8 */             \
    NOLINE4, NOLINE4,                 /* P9, P10 */        \
    PD_(2), PA_(0), NO_PIN, PA_(1),   /* P11 = P5 */       \
    PC_(0), PC_(1), NO_PIN, PC_(2),   /* P12 = P6 */       \
    PC_(3), PA_(3), NO_PIN, PA_(5),   /* P13 = P7 */       \
    PD_(0), PA_(6), NO_PIN, PA_(7),   /* P14 = P8 */       \
    NOLINE4, NOLINE4 }                /* P15, P16 */
#else
#define LIBRARY_LINE_PINS {                                \
    PF_(0), PA_(0), PA_(1), PA_(2),   /* P1 */             \
    PF_(1), PA_(3), PA_(4), PA_(5),   /* P2 */             \
    PF_(2), PA_(6), PA_(7), PC_(0),   /* P3 */             \
    PF_(3), PC_(1), PC_(2), PC_(3),   /* P4 */             \
    PF_(4), PC_(4), PC_(5), PC_(6),   /* P5 */             \
    PF_(5), PC_(7), PD_(0), PD_(1),   /* P6 */             \
    PF_(6), PD_(2), PD_(3), PD_(4),   /* P7 */             \
    PF_(7), PD_(5), PD_(6), PD_(7),   /* P8 */             \
    NOLINE4, NOLINE4,                 /* P9, P10 */        \
    PB_(0), PB_(1), NO_PIN, PB_(2),   /* P11 */            \
    PB_(3), PB_(4), NO_PIN, PE_(2),   /* P12 */            \
    PG_(0), PG_(1), NO_PIN, PG_(2),   /* P13 */            \
    PG_(3), PG_(4), NO_PIN, PG_(4),   /* P14 */            \
    NOLINE4, NOLINE4 }                /* P15, P16 */
#endif

/* ---- program variables (32-bit, as the simulator computes) ---- */

extern long red_1, red_2, red_3, red_4;
extern long sound_1, light1_1;
extern long touch_1, touch_2, touch_3, touch_4;
extern long magnet_1, lean_1, shake_1, gate_1, humidity_1, smoke_1, fire_1, body_1;
extern long photoelectric_1, photoelectric_2, photoelectric_3, photoelectric_4;
extern long color_1, color_2, color_3, color_4;
extern long light_1;
extern long dis_1, dis_2, dis_3, dis_4;
extern long direction_1, temperature_1, humidity1_1, humidity2_1, press_1, chroma_1;
extern long bright_1, bright_2, bright_3, bright_4;
extern long sound1_1, air_1;
extern long capa_1, capa_2, capa_3, capa_4;
extern long WRGB_1, WRGB_2, WRGB_3, WRGB_4;
extern long time_1;
extern long int_1, int_2, int_3, int_4, int_5, int_6, int_7, int_8, int_9, int_10;
extern long OutByte_1, OutByte_2, OutByte_3, OutByte_4;
extern long InByte_1, InByte_2, InByte_3, InByte_4;
extern long def_adc_1, def_adc_2, def_adc_3, def_adc_4;
extern long def_io_1, def_io_2, def_io_3, def_io_4;

/* ---- statements ---- */

/* Start-up: timers, motors, converter, serial port, interrupts. */
void init_devices(void);

/* Sensors: the reading goes into the sensor's variable; where a statement
   takes an index n (0-3) it is the n-th variable of the sensor's group. */
void GetColor(uint8_t line, int n);          /* track sensor        -> color_n     */
void GetRed(uint8_t line, int n);            /* infrared obstacle   -> red_n       */
void GetSound(uint8_t line);                 /* sound switch        -> sound_1     */
void GetLight(uint8_t line);                 /* photo switch        -> light_1     */
void GetLight1(uint8_t line);                /* light switch        -> light1_1    */
void GetTouch(uint8_t line, int n);          /* touch               -> touch_n     */
void GetMagnet(uint8_t line);                /* -> magnet_1        */
void GetLean(uint8_t line);                  /* -> lean_1          */
void GetShake(uint8_t line);                 /* -> shake_1         */
void GetGate(uint8_t line);                  /* -> gate_1          */
void GetHumidity(uint8_t line);              /* water              -> humidity_1  */
void GetSmoke(uint8_t line);                 /* -> smoke_1         */
void GetFire(uint8_t line);                  /* -> fire_1          */
void GetBody(uint8_t line);                  /* body infrared      -> body_1      */
void GetPhotoelectric(uint8_t line, int n);  /* proximity          -> photoelectric_n */
void GetCapa(uint8_t line, int n);           /* capacitive touch   -> capa_n      */
void GPIO_In(uint8_t line, int n);           /* any switch         -> def_io_n    */
void GetDis(uint8_t line, int n);            /* ultrasonic, cm     -> dis_n       */
void GetDirection(uint8_t line);             /* compass, degrees   -> direction_1 */
void GetColorPIO(uint8_t line, int n);       /* component n (W, R, G, B) on the connector's line n -> WRGB_n */
void GetChroma(uint8_t line);                /* colour index 0-9   -> chroma_1    */
void GetBright(uint8_t line, int n);         /* brightness 0-100   -> bright_n    */
void GetTemperature(uint8_t line);           /* degrees Celsius    -> temperature_1 */
void GetHumidity1(uint8_t line);             /* soil, 0-100        -> humidity1_1 */
void GetHumidity2(uint8_t line);             /* air, 0-100         -> humidity2_1 */
void GetPress(uint8_t line);                 /* pressure 0-100     -> press_1     */
void GetSound1(uint8_t line);                /* sound level 0-100  -> sound1_1    */
void GetAIR(uint8_t line);                   /* air quality 0-100  -> air_1       */
void ReadADC(uint8_t line, int n);           /* raw 0-1023         -> def_adc_n   */
void GetTime(void);                          /* ms since start-up  -> time_1      */

/* Serial port. */
void UartInit(long baud);
void UartRead(uint8_t line, int n);          /* next byte, -1 when none within 100 ms -> InByte_n */
void UartWrite(uint8_t line, int n);         /* sends the low byte of OutByte_n */
void GetColorUart(uint8_t line, int n);      /* colour component n (W, R, G, B) -> WRGB_n */
void GetInCmd(uint8_t line, int n);          /* remote command, 0 when none -> InByte_n */
void PlayMp3(uint8_t line, int volume, const char *file);  /* volume 0-30 */

/* Motion: speeds -100 .. 100, negative backwards. */
void HighMotor(long left, long right);
void LowMotor(long left, long right);        /* a quarter of the drive's range */
void Motor(int motor, long speed);           /* motor 0-3 = M1-M4 */
void Forward(long speed, long ms);
void Turn(long speed, long degrees);         /* positive speed turns clockwise */

/* Outputs: on non-zero switches the line on. */
void Light(uint8_t line, int on);
void Fan(uint8_t line, int on);
void Sound(uint8_t line, int on);
void Relay(uint8_t line, int on);
void OtherOut(uint8_t line, int on);
void Pen(uint8_t line);                      /* a pulse toggles the pen up or down */
void SetLED(uint8_t line, int colour);       /* bit 0 red, bit 1 green, bit 2 blue */
void Music(uint8_t line, int pitch, int length, int sharp, int tempo);
void ViewValue(uint8_t line, long value);
void ViewValue1(uint8_t line, int backlight, int type, long value);

/* Time. */
void Delay1(void);                           /* 10 ms */
void Delay2(void);                           /* 100 ms */
void Delay_ms(long ms);

/* Sub-programs, which may call each other in any order. */
#define LIBRARY_DECLARE_SUBS10(d) \
  void sub##d##0(void); void sub##d##1(void); void sub##d##2(void); void sub##d##3(void); \
  void sub##d##4(void); void sub##d##5(void); void sub##d##6(void); void sub##d##7(void); \
  void sub##d##8(void); void sub##d##9(void);
void sub1(void); void sub2(void); void sub3(void); void sub4(void); void sub5(void);
void sub6(void); void sub7(void); void sub8(void); void sub9(void);
LIBRARY_DECLARE_SUBS10(1) LIBRARY_DECLARE_SUBS10(2) LIBRARY_DECLARE_SUBS10(3)
LIBRARY_DECLARE_SUBS10(4) LIBRARY_DECLARE_SUBS10(5) LIBRARY_DECLARE_SUBS10(6)
LIBRARY_DECLARE_SUBS10(7) LIBRARY_DECLARE_SUBS10(8) LIBRARY_DECLARE_SUBS10(9)

#endif
