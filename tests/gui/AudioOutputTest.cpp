#include <QtTest>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/MixerAudioOutput.h"
#include "platform/SoundModule.h"
#include "simulation/SoundMixer.h"

namespace {

SharedVoiceSamples Ramp() {
  auto samples = std::make_shared<VoiceSamples>();
  for (int i = 0; i < 50; ++i) samples->samples.push_back(static_cast<std::int16_t>(i * 100 - 2500));
  samples->samplesPerSecond = TwoVoiceMixer::kOutputRate;
  return samples;
}

}  // namespace

class AudioOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void deviceStreamsTheMixersSamples() {
    TwoVoiceMixer mixer;
    mixer.SetNoteSamples(Ramp());
    mixer.SetNoteAudible(true);
    MixerIODevice device(mixer);
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QVERIFY(device.bytesAvailable() > 0);

    const QByteArray bytes = device.read(121);  // whole samples only
    QCOMPARE(bytes.size(), 120);
    TwoVoiceMixer same;
    same.SetNoteSamples(Ramp());
    same.SetNoteAudible(true);
    std::vector<std::int16_t> expected(60);
    same.Mix(expected);
    QCOMPARE(std::memcmp(bytes.constData(), expected.data(), 120), 0);
    QCOMPARE(device.write("xy", 2), qint64(-1));
  }

  // Under the test command there is no sound server: the output is then
  // simply not playing, and the mixer goes on being driven.
  void startsAndStopsWithOrWithoutAnAudioDevice() {
    TwoVoiceMixer mixer;
    {
      MixerAudioOutput output(mixer);
      mixer.SetBuzzerPlaying(true);
    }
    mixer.SetBuzzerPlaying(false);
  }

  // The tests sit beside the programs, and so beside the sound module.
  void theModuleBesideTheProgramLoadsOnce() {
    SoundModule* module = LoadedSoundModule();
    QVERIFY(module != nullptr);
    QCOMPARE(LoadedSoundModule(), module);
    QVERIFY(module->MakePreview() != nullptr);
    QString error;
    QCOMPARE(LoadSoundModule(QCoreApplication::applicationDirPath(), error), module);
    QVERIFY(error.isEmpty());
  }

  // Without the module nothing is played, and the preview says why on each
  // play, as a player that reaches no audio device does.
  void aMissingModuleIsAnErrorOfEachPlay() {
    QTemporaryDir empty;
    QString error;
    QCOMPARE(LoadSoundModule(empty.path(), error), nullptr);
    QVERIFY2(error.contains(QLatin1String(kSoundModuleFile)), qPrintable(error));
    QCOMPARE(LoadSoundModule(QString(), error), nullptr);
    QVERIFY(!error.isEmpty());

    auto preview = PreviewWithoutSound(QStringLiteral("no module"));
    QStringList said;
    preview->onError = [&said](const QString& text) { said.append(text); };
    preview->Play(QStringLiteral("/media/VX_PLAY/a.mp3"));
    preview->Stop();
    preview->Play(QStringLiteral("/media/VX_PLAY/b.mp3"));
    QCOMPARE(said, (QStringList{QStringLiteral("no module"), QStringLiteral("no module")}));
  }
};

QTEST_MAIN(AudioOutputTest)
#include "AudioOutputTest.moc"
